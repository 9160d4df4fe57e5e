#include <gmock/gmock.h>

#include <set>

#include "engine/ui/scroll/list_view.h"
#include "frame/ui_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"
#include "screens/lobby/login/ui_login.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

using sandbox::Fault;
using testing::Contains;

class MachineList : public LobbyTest {
protected:
    /// Throws the list up until its load-more tip has been reached and answered.
    void ScrollToTheEnd() {
        for (int drag = 0; drag < 12 && Home().LoadMoreTipStatus() == LoadingTipStatus::None; ++drag) {
            Run("drag 270 800 270 200");
            Wait(0.5);
        }
    }
    void PullDown() {
        for (int drag = 0; drag < 12 && Home().mDollListView->VerticalNormalizedPosition() < 1; ++drag)
            Run("drag 270 250 270 850");
        Run("drag 270 250 270 850");
    }
    std::set<int> LoadedIds() {
        std::set<int> ids;
        for (const DollItem& doll : Home().HomeDolls()) ids.insert(doll.id);
        return ids;
    }
    /// Whether the list's rows are those of the machines loaded: the tips, the banner and the machines'.
    bool RowsMatchTheMachines() {
        const int rows = static_cast<int>(Home().HomeDolls().size() + 1) / 2;
        return Home().mDollListView->ItemCount() == rows + 3;
    }
};

TEST_F(MachineList, ShowsTheFirstPageOfMachinesWithTheirPricesAndKinds) {
    EnterLobby();
    Wait(1);
    SaveShotIfAsked("lobby-machines");
    EXPECT_EQ(Home().HomeDolls().size(), 10u);
    EXPECT_THAT(ShownMachines(), Contains("焦糖小熊"));
    EXPECT_EQ(Home().LoadMoreTipStatus(), LoadingTipStatus::None);
    Run("until 扭蛋机");
    Run("until 100%强抓");
    Run("until 库存：88");
}

TEST_F(MachineList, LaysTheActivitiesFiveToARowAboveTheMachines) {
    EnterLobby();
    Wait(1);
    SaveShotIfAsked("lobby-activities");
    ASSERT_EQ(DollServiceManager::Instance()->activityItemList.size(), 6u) << "the sandbox's activities";
    const Node& grid = *Home().secondPanel;
    EXPECT_FLOAT_EQ(grid.AsRect()->Height(), 2 * 185);
    EXPECT_FLOAT_EQ(Home().commonPart->Parent()->AsRect()->Height(), 2 * 185 + 300)
        << "the anchor row makes room for both rows";
    // Child 0 is the hidden tile that the others are copied from.
    const auto top = [&](int tile) { return grid.Child(tile + 1).AsRect()->BoxIn(grid).max.y; };
    EXPECT_FLOAT_EQ(top(4), top(0));
    EXPECT_FLOAT_EQ(top(5), top(0) - 185);
}

TEST_F(MachineList, PagesOnScrollingUntilEveryMachineIsIn) {
    EnterLobby();
    ScrollToTheEnd();
    Wait(4);
    EXPECT_EQ(Home().HomeDolls().size(), 20u);
    Home().mDollListView->StopMovement();
    Run("drag 270 800 270 200");
    ScrollToTheEnd();
    Wait(4);
    EXPECT_EQ(std::ssize(LoadedIds()), sandbox.MachineCount());
    EXPECT_EQ(Home().LoadMoreTipStatus(), LoadingTipStatus::AllLoaded);
    Run("drag 270 800 270 200");
    Wait(1);
    SaveShotIfAsked("lobby-all-loaded");
    Run("until 没有更多的娃娃啦");
}

TEST_F(MachineList, RefreshesByPullingDown) {
    EnterLobby();
    ScrollToTheEnd();
    Wait(4);
    ASSERT_EQ(Home().HomeDolls().size(), 20u);
    PullDown();
    Run("until 刷新成功");
    Wait(4);
    EXPECT_EQ(Home().HomeDolls().size(), 10u);
    EXPECT_FALSE(Home().blocker->IsActive());
}

TEST_F(MachineList, AFailedRefreshSaysSoKeepsTheListAndFreesIt) {
    EnterLobby();
    sandbox.Inject("getuserinfo", Fault::HttpStatus(500));
    PullDown();
    Run("until 刷新失败");
    Wait(1);
    EXPECT_FALSE(Home().blocker->IsActive());
    EXPECT_EQ(Home().HomeDolls().size(), 10u);
}

TEST_F(MachineList, ALogoutWhileARefreshWaitsOutItsLeastTimeEndsItCleanly) {
    EnterLobby();
    PullDown();
    // The refreshed page is in by now, and the list shows it no earlier than 0.8 s after the release.
    Wait(0.3);
    UIManager::Instance()->GetView<UI_Login>()->Logout();
    // The sanitizers stop the test if what goes on after the lobby reads any of it.
    Wait(1.5);
    EXPECT_FALSE(UIManager::Instance()->GetView<UI_Home>());
}

TEST_F(MachineList, DropsAPageAskedForBeforeARefresh) {
    EnterLobby();
    sandbox.Inject("dolllist", Fault::Delay(2000));
    ScrollToTheEnd();
    ASSERT_EQ(Home().LoadMoreTipStatus(), LoadingTipStatus::WaitLoad);
    PullDown();
    // The page asked for first answers last, once the refreshed list is shown; frames last their time in real
    // time while it is delayed.
    Wait(4);
    EXPECT_EQ(Home().HomeDolls().size(), 10u);
    // The next page is the second one.
    ScrollToTheEnd();
    Wait(4);
    EXPECT_EQ(Home().HomeDolls().size(), 20u);
    EXPECT_EQ(LoadedIds().size(), 20u);
}

TEST_F(MachineList, APageGoesOnLoadingUnderAnotherScreen) {
    EnterLobby();
    sandbox.Inject("dolllist", Fault::Delay(500));
    ScrollToTheEnd();
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Feedback"));
    Wait(6);
    Run("back");
    Wait(1);
    EXPECT_EQ(Home().HomeDolls().size(), 20u);
    EXPECT_EQ(Home().LoadMoreTipStatus(), LoadingTipStatus::None);
    EXPECT_TRUE(Home().NavEnabled());
}

/// What holds the first page of machines back while a refresh fails.
struct FirstPageOnItsWay {
    const char* name;
    std::vector<std::pair<std::string, Fault>> faults;

    friend void PrintTo(const FirstPageOnItsWay& held, std::ostream* out) { *out << held.name; }
};

class ARefreshThatFails : public MachineList, public testing::WithParamInterface<FirstPageOnItsWay> {};

TEST_P(ARefreshThatFails, LeavesTheFirstPageToComeInFull) {
    for (const auto& [path, fault] : GetParam().faults) sandbox.Inject(path, fault);
    sandbox.Inject("getuserinfo", Fault::HttpStatus(500));
    OpenLobby();
    Wait(0.5);
    PullDown();
    Run("until 刷新失败");
    ASSERT_FALSE(Home().NavEnabled()) << "the first page came before the refresh failed";
    sandbox.ClearFaults();
    Wait(4);
    EXPECT_TRUE(Home().NavEnabled());
    EXPECT_FALSE(Home().HomeDolls().empty());
    EXPECT_NE(Home().LoadMoreTipStatus(), LoadingTipStatus::WaitLoad);
    EXPECT_TRUE(RowsMatchTheMachines());
}

const FirstPageOnItsWay kFirstPagesOnTheirWay[] = {
    {"ItsAnswer", {{"dolllist", Fault::Hold()}}},
    {"ItsPictures",
     {{"dolllist",
       Fault::Answer(R"({"errorCode":0,"list":[{"id":30,"name":"晚到小熊","image":"doll_late.png",)"
                     R"("remain":5,"needCoins":10}]})")},
      {"upload/doll_late.png", Fault::Hold()}}},
};

INSTANTIATE_TEST_SUITE_P(MachineList, ARefreshThatFails, testing::ValuesIn(kFirstPagesOnTheirWay),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvelle
