/*
 * Takes a guest through the inventory: a doll is won by calling the server layer directly, found
 * in the list and exchanged for coins, and its remaining storage days are counted. The server is a
 * sandbox whose state and answers the tests shape beforehand, by giving a doll, holding an answer
 * or making one fail. `Run` drives the screens by text commands, and its `until` commands wait for
 * a text or a view before the next step. The last test needs no lobby and calls the day count with
 * fixed dates.
 */
#include "engine/core/message_bus.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/inventory/ui_catched_doll_detail.h"
#include "screens/lobby/lobby_test.h"
#include "screens/lobby/login/ui_login.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

using sandbox::Fault;

/// Of the first machine.
constexpr int kPriceOfAPlay = 20;

class Inventory : public LobbyTest {
protected:
    /// Plays the first machine as the crane screen does and reports the granted play as a catch.
    void WinADoll() {
        DollServiceManager& server = *DollServiceManager::Instance();
        bool reported = false;
        // The catch is reported from inside the answer to the payment, because it needs the play's
        // id, which that answer brings.
        server.DoConsumeGold(1, kPayWithCoins, kPriceOfAPlay,
                             Callback<std::int64_t, bool>::Unowned([&](std::int64_t id, bool) {
                                 server.DoCatch(1, id, 1,
                                                Callback<int>::Unowned([&](int) { reported = true; }));
                             }));
        // Up to 600 frames of a sixtieth of a second, ten seconds of app time, ending early once
        // the catch is reported.
        for (int frame = 0; frame < 600 && !reported; ++frame) Wait(1 / 60.0);
        ASSERT_TRUE(reported);
        Messages().Send("CatchSuccess");
    }
};

TEST_F(Inventory, ShowsADollJustWonAndItsDetailWhereItIsExchanged) {
    EnterLobby();
    Run("tap 背包");
    WinADoll();
    // The inventory was already opened before the catch, so this second visit has to show the doll
    // won since.
    Run("tap 首页");
    Run("tap 背包");
    Run("until 焦糖小熊");
    Run("until 共抓住1次");
    SaveShotIfAsked("lobby-inventory");
    Run("tap 焦糖小熊");
    Run("until UI_CatchedDollDetail");
    Wait(1);
    SaveShotIfAsked("caught-doll-detail");
    auto* shown = UIManager::Instance()->GetView<UI_CatchedDollDetail>();
    ASSERT_TRUE(shown);
    auto& detail = *shown;
    EXPECT_EQ(detail.txtStatus->text, "当前状态：寄存中<color=\"#FF2D55FF\">（剩余15天）</color>");
    // Read before the exchange; the check afterwards asks that the balance grew, not by how much.
    const int coins = DollServiceManager::Instance()->coin;
    Run("tap btnExchange");
    Run("answer -1");
    Run("until 当前状态：已兑换");
    EXPECT_FALSE(detail.btnExchange->interactable);
    EXPECT_GT(DollServiceManager::Instance()->coin, coins);
    Run("back");
    Run("until 已兑换");
}

TEST_F(Inventory, TheNextPlayerFindsNoneOfTheDollsOfThePlayerBefore) {
    EnterLobby();
    const std::int64_t first = PlayerId();
    sandbox.GiveDoll(first, 1);
    Run("tap 背包");
    Run("until 共抓住1次");
    UIManager::Instance()->GetView<UI_Login>()->Logout();
    Wait(1);
    // The next player's own catches stay on their way while the test looks.
    sandbox.Inject("catchhistory", Fault::Hold(), sandbox::kAlways);
    Run("tap btnLoginVistor");
    // `EnterLobby` starts by waiting for the terms, which are accepted by now, so its waits and
    // the closing of the prompt are repeated here.
    for (int frame = 0; frame < 900 && !IsLobbyReady(); ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(IsLobbyReady());
    ASSERT_NE(PlayerId(), first);
    Wait(0.5);
    if (Home().promptOfCharge->IsActive()) Run("tap BtnClose");
    Run("tap 背包");
    Wait(1);
    EXPECT_EQ(Home().txtCatchInfo_Inventory->text, "共抓住0次");
    GameManager::Instance()->enableEmptyApplyGoods = false;
    Run("tap btnTakeDelivery");
    Run("until 你还没有抓到过娃娃，还不能提货呢。");
}

TEST_F(Inventory, AFailedOrderLookupLowersTheBusyOverlay) {
    EnterLobby();
    const std::string shipped =
        R"({"errorCode":0,"total":1,"list":[{"id":7,"date":"2026-03-09T10:00:00Z","dollId":1,"name":"焦糖小熊",)"
        R"("image":"doll_bear.png","status":2,"canExchangeGold":40}]})";
    sandbox.Inject("catchhistory", Fault::Answer(shipped));
    Run("tap 背包");
    Run("until 发货中");
    // Set once the list is on show, so that the failure meets the lookup that follows the tap on
    // the doll.
    sandbox.Inject("getfetchhistory", Fault::HttpStatus(500));
    Run("tap 焦糖小熊");
    Wait(1);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
}

TEST_F(Inventory, LeavesTheStorageDaysThatRemainWholeDaysAfterTheCatch) {
    const DateTime today = DateTime::FromLocal({.year = 2026, .month = 3, .day = 10, .hour = 8});
    struct Case {
        DateTime caught;
        int left;
    };
    // Calendar days count, not spans of 24 hours. A catch at 23:00 on the 9th is nine hours old at
    // 8:00 on the 10th, yet costs a day: 15 - 1 = 14. One from the same day costs none. 18
    // February is 20 days back, and 15 - 20 is raised to 0.
    const Case cases[] = {
        {DateTime::FromLocal({.year = 2026, .month = 3, .day = 9, .hour = 23}), 14},
        {DateTime::FromLocal({.year = 2026, .month = 3, .day = 10, .hour = 7}), 15},
        {DateTime::FromLocal({.year = 2026, .month = 2, .day = 18, .hour = 12}), 0},
    };
    for (const Case& each : cases)
        EXPECT_EQ(UI_CatchedDollDetail::DaysLeft(each.caught, today, 15), each.left);
}

}  // namespace
}  // namespace morvelle
