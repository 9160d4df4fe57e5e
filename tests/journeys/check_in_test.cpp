#include "engine/core/message_bus.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "journeys/social_journey.h"
#include "screens/lobby/checkin/check_in_day_elements.h"
#include "screens/lobby/checkin/ui_popup_check_in.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class CheckInJourney : public SocialJourney {
protected:
    UI_Popup_CheckIn& Popup() { return *UIManager::Instance()->GetView<UI_Popup_CheckIn>(); }
    int DaysDone() {
        int done = 0;
        for (const auto& day : {Popup().day1, Popup().day2, Popup().day3, Popup().day4, Popup().day5,
                                Popup().day6, Popup().day7})
            done += day->highlight->IsActive();
        return done;
    }
};

TEST_F(CheckInJourney, ChecksInOnceAndMarksTheDay) {
    int checkedInMessages = 0;
    engine::Messages().Listen("CheckedIn",
                              Callback<const engine::Message&>::Unowned([&] { ++checkedInMessages; }));
    Open("UI/UI_Popup_CheckIn");
    EXPECT_EQ(DaysDone(), 0);
    EXPECT_EQ(Popup().day1->txtValue->text, "+10");
    EXPECT_TRUE(Popup().day1->todayMark->IsActive());
    SaveShotIfAsked("check_in");

    Run("tap 签到");
    Wait(1);
    SaveShotIfAsked("check_in_done");
    EXPECT_TRUE(DollServiceManager::Instance()->isCheckedIn);
    EXPECT_EQ(Popup().txtCheckInSeq->text, "连续签到 1 天");
    EXPECT_EQ(DaysDone(), 1);
    EXPECT_FALSE(Popup().day2->todayMark->IsActive());
    EXPECT_FALSE(Popup().btnCheckIn->interactable);
    EXPECT_EQ(Popup().txtCoins->text, std::to_string(sandbox.BalancesOf(player.userId).gold));
    EXPECT_EQ(checkedInMessages, 1);

    // A server that takes a second check-in on the same day as gladly as the first.
    sandbox.Inject("checkin", sandbox::Fault::Patch(R"({"errorCode":0})"));
    Popup().CheckIn();
    Wait(1);
    EXPECT_EQ(checkedInMessages, 1);
    EXPECT_EQ(sandbox.Requests("checkin").size(), 1u) << "the day is checked in once";
}

TEST_F(CheckInJourney, AFailedCheckInLeavesTheButtonReady) {
    sandbox.Inject("checkin", sandbox::Fault::HttpStatus(500));
    Open("UI/UI_Popup_CheckIn");
    Run("tap 签到");
    Wait(1);
    EXPECT_FALSE(DollServiceManager::Instance()->isCheckedIn);
    EXPECT_TRUE(Popup().btnCheckIn->interactable);
    EXPECT_EQ(DaysDone(), 0);
}

TEST_F(CheckInJourney, RewardsThatAreMissingOrUnknownLeaveTheirDaysEmpty) {
    auto& rewards = DollServiceManager::Instance()->loginResponse->checkInDetail;
    for (const std::vector<CheckInDetailItem>& given :
         {std::vector<CheckInDetailItem>{}, {{.content = {}}}, {{.content = {{.itemId = 999, .num = 5}}}}}) {
        rewards = given;
        Open("UI/UI_Popup_CheckIn");
        UI_Popup_CheckIn& popup = Popup();
        EXPECT_FALSE(popup.day1->imgShow->node().IsActive());
        EXPECT_FALSE(popup.day1->imgIcon->node().IsActive());
        EXPECT_EQ(popup.day1->txtValue->text, given.empty() || given[0].content.empty() ? "" : "+5");
        UIManager::Instance()->CloseView(&popup, false);
        Wait(0.1);
    }
}

}  // namespace
}  // namespace morvelle
