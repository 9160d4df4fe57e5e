#include <gmock/gmock.h>

#include "engine/core/date_time.h"
#include "frame/ui_manager.h"
#include "screens/lobby/catch_log/ui_catch_log.h"
#include "screens/lobby/ledger/ui_coins_detail.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/layout_faults.h"
#include "support/shots.h"

namespace morvelle {
namespace {

using testing::ElementsAre;

/// The catch history and the ledger, opened from the lobby's menus, against the sandbox.
class Histories : public AppTest {
protected:
    explicit Histories(Vec2 screenSize = {540, 960}) : AppTest(screenSize) {
        SignIn();
        // Stands for the lobby, which the histories are opened from and go back to.
        UIManager::Instance()->OpenView("UI/UI_Contact");
        Wait(0.5);
    }

    template <class View>
    View& Open() {
        View* view = UIManager::Instance()->OpenView<View>(std::string(View::VIEW_PATH));
        EXPECT_TRUE(view);
        return *view;
    }

    /// The rows of the catch history, top first.
    static std::vector<CatchLogTemplate*> Rows(UI_CatchLog& view) {
        return view.scrollRect->content->GetAllInChildren<CatchLogTemplate>();
    }
    static std::vector<std::string> Titles(UI_CatchLog& view) {
        std::vector<std::string> titles;
        for (const CatchLogTemplate* row : Rows(view)) titles.push_back(row->txtTitle->text);
        return titles;
    }

    /// The shown rows of the ledger, top first, as "label|change".
    static std::vector<std::string> Lines(UI_CoinsDetail& view) {
        std::vector<std::string> lines;
        for (int index = 0; index < view.listView->ItemCount(); ++index) {
            if (const ListItem* item = view.listView->GetShownItem(index)) {
                const auto& row = *item->Get<CoinsDetailTemplate>();
                lines.push_back(row.txtDesc->text + "|" + row.txtAlterValue->text);
            }
        }
        return lines;
    }

    void Catch(int machineId, const char* when) {
        sandbox.SetNow(*DateTime::Parse(when));
        sandbox.GiveDoll(player.userId, machineId);
    }
};

TEST_F(Histories, TheCatchHistoryShowsEachMachineOnceWithItsLastCatch) {
    // A server that sends every catch rather than each machine's last, newest first, as it may.
    sandbox.Inject("catchhistory", sandbox::Fault::Answer(R"({"errorCode":0,"total":3,"list":[
        {"id":3,"date":"2024-03-11T10:00:00Z","dollId":5,"name":"奶油小猫","image":"doll_cat.png","active":1,"remain":72},
        {"id":2,"date":"2024-03-10T10:00:00Z","dollId":8,"name":"动物大派对","image":"doll_mixed.png","active":1,"remain":120},
        {"id":1,"date":"2024-03-09T10:00:00Z","dollId":5,"name":"奶油小猫","image":"doll_cat.png","active":1,"remain":9}]})"));
    UI_CatchLog& view = Open<UI_CatchLog>();
    EXPECT_TRUE(view.loadingIndicator->IsActiveInScene());
    Run("until 动物大派对");

    EXPECT_THAT(Titles(view), ElementsAre("奶油小猫", "动物大派对"));
    const CatchLogTemplate& cat = *Rows(view)[0];
    EXPECT_EQ(cat.txtLastCatchTime->text,
              DateTime::Parse("2024-03-11T10:00:00Z")->FormatLocal("%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(cat.txtStock->text, "72");
    EXPECT_TRUE(cat.potentialAction->interactable);
    EXPECT_FALSE(view.loadingIndicator->IsActiveInScene());
    EXPECT_FALSE(view.noCatch->IsActiveInScene());
    Wait(0.5);
    EXPECT_TRUE(cat.imgMain->texture) << "the machine's picture came from the sandbox";
    SaveShotIfAsked("catch_log");

    const DateTime caught = *DateTime::Parse("2024-04-01T08:30:05Z");
    view.SetLastCatchTime(8, caught);
    view.SetLastCatchTime(1, caught);
    EXPECT_EQ(Rows(view)[1]->txtLastCatchTime->text, caught.FormatLocal("%Y-%m-%d %H:%M:%S"));
    EXPECT_THAT(Titles(view), ElementsAre("奶油小猫", "动物大派对")) << "a machine without a row adds none";

    Run("tap potentialAction");
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_CatchLog")
        << "with no lobby there is nowhere to go";
    Run("back");
    Wait(0.5);
    EXPECT_FALSE(UIManager::Instance()->GetView<UI_CatchLog>());
}

TEST_F(Histories, AWithdrawnMachineHasExpiredAndRecordsAreGroupedInTheirOrder) {
    sandbox.Inject("catchhistory", sandbox::Fault::Answer(R"({"errorCode":0,"total":3,"list":[
        {"id":31,"date":"2024-03-11T10:00:00Z","dollId":5,"name":"奶油小猫","image":"doll_cat.png","active":1,"remain":7},
        {"id":30,"date":"2024-03-10T10:00:00Z","dollId":8,"name":"旧机台","image":"doll_frog.png","active":0,"remain":40},
        {"id":29,"date":"2024-03-09T10:00:00Z","dollId":5,"name":"奶油小猫","image":"doll_cat.png","active":1,"remain":9}]})"));
    UI_CatchLog& view = Open<UI_CatchLog>();
    Run("until 旧机台");
    SaveShotIfAsked("catch_log_expired");

    const std::vector<CatchLogTemplate*> rows = Rows(view);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->node().name, "31");
    EXPECT_EQ(rows[0]->txtStock->text, "7") << "the first record of the machine";
    EXPECT_EQ(rows[1]->txtStock->text, "0");
    EXPECT_FALSE(rows[1]->potentialAction->interactable);
    EXPECT_EQ(rows[1]->potentialAction->node().Find("label")->Get<Text>()->text, "已过期");
}

TEST_F(Histories, AFailedCatchHistoryKeepsTheSpinnerAndLeavesTheScreen) {
    sandbox.Inject("catchhistory", sandbox::Fault::HttpStatus(500));
    UI_CatchLog& view = Open<UI_CatchLog>();
    Wait(1);
    EXPECT_TRUE(view.loadingIndicator->IsActiveInScene());
    EXPECT_TRUE(Rows(view).empty());
    EXPECT_FALSE(view.noCatch->IsActiveInScene()) << "nothing is known of the catches yet";
    EXPECT_EQ(log.Take("Network Error"), 1);
    Run("back");
    Wait(0.5);
    EXPECT_FALSE(UIManager::Instance()->GetView<UI_CatchLog>());
}

TEST_F(Histories, TheLedgerListsCoinsAndDiamondsNewestFirst) {
    // After the welcome gifts, which the player got a moment ago.
    const DateTime now = Time().Calendar();
    sandbox.SetNow(now.PlusSeconds(600));
    bool done = false;
    DollServiceManager::Instance()->CheckIn(Callback<>::Unowned([&] { done = true; }));
    Wait(0.2);
    sandbox.SetNow(now.PlusSeconds(1200));
    DollServiceManager::Instance()->ConsumeDiamond(20, Callback<int>::Unowned([&](int) { done = true; }));
    Wait(0.2);
    ASSERT_TRUE(done);

    UI_CoinsDetail& view = Open<UI_CoinsDetail>();
    Run("until 签到");
    SaveShotIfAsked("coins_detail");
    const std::vector<std::string> lines = Lines(view);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "抽奖|-20 钻石");
    EXPECT_THAT(lines[1], testing::StartsWith("签到|+"));
    EXPECT_THAT(lines[1], testing::EndsWith(" 金币"));
    EXPECT_EQ(view.listView->GetShownItem(0)->Get<CoinsDetailTemplate>()->txtAlterValue->color,
              Color::FromBytes(255, 45, 85));
    EXPECT_EQ(view.listView->GetShownItem(1)->Get<CoinsDetailTemplate>()->txtAlterValue->color,
              Color::FromBytes(76, 217, 100));
    EXPECT_FALSE(view.loadingIndicator->IsActiveInScene());
    EXPECT_FALSE(view.noRecord->IsActiveInScene());
}

TEST_F(Histories, EmptyHistoriesSaySoOnceTheyHaveComeIn) {
    sandbox.Inject("catchhistory", sandbox::Fault::Hold());
    UI_CatchLog& catches = Open<UI_CatchLog>();
    Wait(0.1);
    EXPECT_FALSE(catches.noCatch->IsActiveInScene()) << "not while the history is on its way";
    sandbox.ClearFaults();
    Run("until 还没有抓到娃娃");
    EXPECT_TRUE(Rows(catches).empty());
    EXPECT_FALSE(catches.loadingIndicator->IsActiveInScene());
    SaveShotIfAsked("catch_log_empty");
    Run("back");
    Wait(0.5);

    sandbox.Inject("goldhistory", sandbox::Fault::Answer(R"({"errorCode":0,"list":[]})"));
    sandbox.Inject("diamondhistory", sandbox::Fault::Answer(R"({"errorCode":0,"list":[]})"));
    UI_CoinsDetail& ledger = Open<UI_CoinsDetail>();
    Run("until 还没有金币明细");
    EXPECT_EQ(ledger.listView->ItemCount(), 0);
    EXPECT_FALSE(ledger.loadingIndicator->IsActiveInScene());
    SaveShotIfAsked("coins_detail_empty");
}

TEST_F(Histories, TheEndOfALongLedgerScrollsIntoView) {
    std::string records;
    for (int day = 10; day < 30; ++day) {
        records += fmt::format(R"({}{{"date":"2024-03-{}T10:00:00Z","type":2,"delta":"10","remain":"1000"}})",
                               records.empty() ? "" : ",", day);
    }
    sandbox.Inject("goldhistory", sandbox::Fault::Answer(R"({"errorCode":0,"list":[)" + records + "]}"));
    UI_CoinsDetail& view = Open<UI_CoinsDetail>();
    Run("until 签到");
    for (int drag = 0; drag < 6; ++drag) Run("drag 270 850 270 150");
    Wait(2);
    const ListItem* last = view.listView->GetShownItem(view.listView->ItemCount() - 1);
    ASSERT_TRUE(last);
    const CoinsDetailTemplate& row = *last->Get<CoinsDetailTemplate>();
    ASSERT_TRUE(row.endMark->IsActiveInScene());
    const Box shown = view.listView->Viewport().WorldBox();
    const Box mark = row.endMark->AsRect()->WorldBox();
    EXPECT_GE(mark.min.y, shown.min.y - 1) << "the mark lies within the list's end";
    EXPECT_LE(mark.max.y, shown.max.y + 1);
    SaveShotIfAsked("coins_detail_end");
}

TEST_F(Histories, OfTwoTransactionsAtOneMomentTheCoinsComeFirst) {
    const char* at = R"("date":"2024-03-09T10:00:00Z")";
    sandbox.Inject("goldhistory",
                   sandbox::Fault::Answer(fmt::format(
                       R"({{"errorCode":0,"list":[{{{},"type":10,"delta":"100","remain":"1100"}},
                                          {{"date":"2024-03-01T10:00:00Z","type":15,"delta":"-3","remain":"1"}}]}})",
                       at)));
    sandbox.Inject("diamondhistory",
                   sandbox::Fault::Answer(fmt::format(
                       R"({{"errorCode":0,"list":[{{{},"type":102,"delta":"-8","remain":"492"}},
                                             {{"date":"2024-03-05T10:00:00Z","type":99,"delta":"2","remain":"2"}}]}})",
                       at)));
    UI_CoinsDetail& view = Open<UI_CoinsDetail>();
    Run("until 金币充值");
    EXPECT_THAT(Lines(view),
                ElementsAre("金币充值|+100 金币", "强力抓娃娃|-8 钻石", "其它|+2 钻石", "其它|-3 金币"));
}

TEST_F(Histories, WhenTheCoinHistoryFailsTheDiamondsAreNeverAsked) {
    sandbox.Inject("goldhistory", sandbox::Fault::ServerCode(3));
    sandbox.Inject("diamondhistory", sandbox::Fault::Answer(R"({"errorCode":0,"list":[]})"));
    UI_CoinsDetail& view = Open<UI_CoinsDetail>();
    Wait(1);
    EXPECT_FALSE(view.isReadyC);
    EXPECT_FALSE(view.isReadyD);
    EXPECT_TRUE(view.loadingIndicator->IsActiveInScene());
    EXPECT_FALSE(view.noRecord->IsActiveInScene());
    EXPECT_EQ(log.Take("Server Error: 3, at GoldHistory"), 1);
}

/// At 9:20 too the rows fit.
class TallHistories : public Histories {
protected:
    TallHistories() : Histories({540, 1200}) {}
};

TEST_F(TallHistories, BothListsAreShownOnATallScreen) {
    Open<UI_CatchLog>();
    Run("until 还没有抓到娃娃");
    ExpectLaidOutWell("catch_log_empty_tall");
    Run("back");
    Wait(0.5);
    sandbox.Inject("goldhistory", sandbox::Fault::Answer(R"({"errorCode":0,"list":[]})"));
    sandbox.Inject("diamondhistory", sandbox::Fault::Answer(R"({"errorCode":0,"list":[]})"));
    Open<UI_CoinsDetail>();
    Run("until 还没有金币明细");
    ExpectLaidOutWell("coins_detail_empty_tall");
    Run("back");
    Wait(0.5);

    Catch(5, "2024-03-09T10:00:00Z");
    Catch(2, "2024-03-10T10:00:00Z");
    Open<UI_CatchLog>();
    Run("until 奶油小猫");
    ExpectLaidOutWell("catch_log_tall");
    Run("back");
    Wait(0.5);
    Open<UI_CoinsDetail>();
    Run("until 初始金币");
    ExpectLaidOutWell("coins_detail_tall");
}

}  // namespace
}  // namespace morvelle
