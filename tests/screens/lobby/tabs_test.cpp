/*
 * Walks the lobby as a player would, by taps on tabs, series, activities and coupons, and checks
 * what each leads to. Most tests enter the lobby, tap, wait for a text or view name, and then read
 * the screen's own state. Faults injected into the sandbox delay, hold or replace single answers,
 * which brings about late, failed or odd data. Where an activity itself is made up, its answer is
 * injected before EnterLobby, so that the lobby is built from it.
 */
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "engine/ui/image.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"

#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"
#include "screens/lobby/tiles/activity_template.h"
#include "screens/lobby/tiles/doll_template.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"
#include "support/case_names.h"
#include "support/shots.h"

namespace morvelle {
namespace {

using sandbox::Fault;

class Tabs : public LobbyTest {};

TEST_F(Tabs, ShowSeriesTheirMachinesTheInventoryAndThePlayer) {
    EnterLobby();
    Run("tap 系列");
    Run("until 森林伙伴");
    Wait(1);
    SaveShotIfAsked("lobby-series");
    Run("tap 萌宠之家");
    Run("until 奶油小猫");
    Wait(4);
    SaveShotIfAsked("lobby-series-machines");
    Run("tap 全部系列");
    Run("until 冰海乐园");
    Run("tap 背包");
    Run("until 我的娃娃");
    Run("until 共抓住0次");
    Run("until 还没有抓到娃娃哦，快去试试手气吧！");
    Run("tap btnTakeDelivery");
    Run("until UI_TakeDeliveryApplication");  // The sandbox's start configuration allows it.
    Wait(1);
    Run("back");
    Wait(1);
    // With the switch off, the same button answers with a message instead of opening the
    // application, since this player has caught nothing yet.
    GameManager::Instance()->enableEmptyApplyGoods = false;
    Run("tap btnTakeDelivery");
    Run("until 你还没有抓到过娃娃，还不能提货呢。");
    Run("answer -1");
    Run("tap 我的");
    Run("until ID : " + std::to_string(PlayerId()));
    SaveShotIfAsked("lobby-user-centre");
    Run("tap 首页");
    Run("until 焦糖小熊");
}

TEST_F(Tabs, TheMachinesOfASeriesLeftBeforeTheyCameStayOutOfTheNextSeries) {
    EnterLobby();
    Run("tap 系列");
    Run("until 森林伙伴");
    // The answer for the first series is held until ClearFaults below, by which time the second
    // series is already on screen.
    sandbox.Inject("seriesdolllist", Fault::Hold());
    Run("tap 森林伙伴");
    Wait(0.5);
    // The activity leads to the other series without the back button, which would end the first request.
    Run("tap 首页");
    Run("tap 萌宠系列");
    Run("until 奶油小猫");
    sandbox.ClearFaults();
    Wait(1);
    EXPECT_EQ(Home().seriesDollListTitleText->text, "萌宠之家");
    // Both lists of names are compared whole and in order, so a single late tile of the first
    // series, whether added or put in place of another, fails the test.
    std::vector<std::string> shown, ofTheSeries;
    for (const DollTemplate* tile :
         Home().seriesDollListScrollRect->content->GetAllInChildren<DollTemplate>())
        shown.push_back(tile->data.name);
    for (const DollItem& machine : DollServiceManager::Instance()->seriesDollListDict.at(2))
        ofTheSeries.push_back(machine.name);
    EXPECT_EQ(shown, ofTheSeries);
}

TEST_F(Tabs, AMachineOfAKindNotKnownShowsNoPriceOfTheMachineBeforeIt) {
    EnterLobby();
    // A row of the list is filled again as it scrolls: first with the sure-catch machine, then with a
    // machine of a kind that this version does not know, whose price and currency it cannot tell.
    DollTemplate& tile = *Home().mDollListView->content->GetAllInChildren<DollTemplate>().front();
    const auto& machines = Home().HomeDolls();
    const auto sureCatch = std::ranges::find(machines, SureCatchMachine, &DollItem::machineType);
    ASSERT_NE(sureCatch, machines.end());
    tile.FillData(*sureCatch);
    // The price has to be visible first, or the checks below would pass on a tile that never
    // showed one.
    ASSERT_TRUE(tile.txtCost->node().IsActive());
    // A copy, so the machine list stays as it is. It keeps the price and stock of the sure-catch
    // machine, which means that only the unknown kind can be the reason for hiding them.
    DollItem unknown = *sureCatch;
    unknown.machineType = 7;
    unknown.name = "新玩法";
    tile.FillData(unknown);
    EXPECT_EQ(tile.txtName->text, "新玩法");
    EXPECT_FALSE(tile.txtCost->node().IsActive());
    EXPECT_FALSE(tile.iconCost->node().IsActive());
    EXPECT_FALSE(tile.txtStock->node().IsActive());
    EXPECT_FALSE(tile.gameObjMachineFlag->IsActive());
}

TEST_F(Tabs, ACouponLeadsToTheStoredDolls) {
    EnterLobby();
    // The coupon is paid for in hearts, so the balance has to be there before UseHeart is called.
    sandbox.SetBalances(player.userId, {.heart = 1000});
    constexpr int kCouponForPoints = 3;
    DollServiceManager::Instance()->UseHeart(kCouponForPoints, "item102", Callback<>::Unowned([] {}));
    Wait(1);
    Run("tap 我的");
    Run("tap 优惠券");
    Run("until 去使用");
    Run("tap btnNext");
    Wait(1);
    // The coupon's button leaves the coupon screen for the lobby and also switches the lobby to
    // the inventory; the view name alone would not tell the second part.
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    EXPECT_TRUE(Home().rootInventory->IsActive());
}

TEST_F(Tabs, AnActivityForASeriesThatCannotBeLoadedLowersTheOverlayAndSaysSo) {
    EnterLobby();
    // No ClearFaults follows, so the second tap below counts on the fault having ended with the
    // first request.
    sandbox.Inject("serieslist", Fault::HttpStatus(500));
    Run("tap 萌宠系列");
    Run("until 服务器发生未知错误，请稍候重试。");
    // Checked while the message is still open: the failure itself has to lower the overlay, not
    // the player's answer.
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    Run("answer -1");
    Run("tap 萌宠系列");
    Run("until 奶油小猫");
}

TEST_F(Tabs, TheCapsuleActivityOpensTheCapsuleMachine) {
    EnterLobby();
    Run("tap 幸运扭蛋_5");
    Run("until UI_InGame_Gacha");
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_InGame_Gacha");
}

TEST_F(Tabs, TheGuideActivityShowsItsPage) {
    EnterLobby();
    Run("tap 玩法攻略_6");
    Run("until UI_Luaview/GuidePage");
    SaveShotIfAsked("guide_page");
    Run("until 选一台娃娃机");
}

/// A bundle page that the package cannot show.
struct MissingPage : NamedCase {
    // The two cases fail at different steps: "nowhere" is a bundle that does not exist, while
    // "guide" exists but lacks the asset. Both must end in the same message.
    const char* bundle;
    const char* asset;
};

class MissingPages : public LobbyTest, public testing::WithParamInterface<MissingPage> {};

TEST_P(MissingPages, SayWhyAndGoBack) {
    // The link travels as a string that holds JSON, so it is dumped once by itself and again as
    // part of the activities.
    const nlohmann::json link = {{"abName", GetParam().bundle}, {"assetName", GetParam().asset}};
    const nlohmann::json activities = {
        {"errorCode", 0},
        {"list",
         {{{"id", 9}, {"name", "攻略"}, {"image", "banner_6.png"}, {"type", 4}, {"link_old", link.dump()}}}}};
    sandbox.Inject("activity", sandbox::Fault::Answer(activities.dump()));
    EnterLobby();
    // A tile is tapped by the activity's name and id joined with an underscore, here 攻略 and 9.
    Run("tap 攻略_9");
    Run("until UI_Luaview");
    Wait(1);
    // An assertion, because the next check dereferences the dialog.
    ASSERT_NE(Host().OpenDialog(), nullptr);
    EXPECT_EQ(Host().OpenDialog()->message, "页面暂时无法打开，请稍候再试。");
    Run("answer -1");
    Wait(1);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
    log.Take("LuaException");
}

INSTANTIATE_TEST_SUITE_P(OfTheGuide, MissingPages,
                         testing::Values(MissingPage{{"WithoutItsBundle"}, "nowhere", "GuidePage"},
                                         MissingPage{{"WithoutItsAsset"}, "guide", "NoSuchPage"}),
                         ByName());

TEST_F(Tabs, ABundlePageTakesItsNamesAsTextAlone) {
    // Pasted into Lua source, this name would close its string and call os.exit(1), which would
    // end the test process. The asset name below tries the same with a quote, the closing brackets
    // of a long string and a line break.
    const std::string trick = R"(x", os.exit(1), ")";
    const nlohmann::json link = {{"abName", trick}, {"assetName", "页面\"]]\n"}};
    const nlohmann::json activities = {{"errorCode", 0},
                                       {"list",
                                        {{{"id", 9},
                                          {"name", "攻略"},
                                          {"image", "banner_6.png"},
                                          {"type", 4},
                                          {"priority", "1"},
                                          {"link_old", link.dump()}}}}};
    sandbox.Inject("activity", Fault::Answer(activities.dump()));
    EnterLobby();
    Run("tap 攻略");
    Run("until UI_Luaview");
    Wait(1);
    // The loader was asked for the bundle by its whole strange name, and nothing of it ran.
    EXPECT_EQ(log.Take("there is no " + trick + ".zenet3d"), 1);
}

TEST_F(Tabs, ARefilledBannerPageKeepsItsOwnPicture) {
    EnterLobby();
    auto& activities = DollServiceManager::Instance()->activityItemList;
    ASSERT_GE(activities.size(), 2u);
    // Copies, so that the changed picture does not reach the manager's list. The assertion above
    // guards the index 1.
    ActivityItem late = activities[0], shown = activities[1];
    late.image = "series_4.png";  // Not on screen yet, so not in memory.
    ActivityTemplate& page = *Home().homeSlider->content->GetInChildren<ActivityTemplate>();
    // The first picture answers a second late, after the page has been filled again with the
    // second activity.
    sandbox.Inject("upload/series_4.png", Fault::Delay(1000));
    page.FillData(late, {});
    page.FillData(shown, {});
    // The sleep outlasts the delay of 1000 ms in real time, and the Wait after it runs the frames
    // in which the late picture could wrongly be put on the page.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Wait(1);
    TexturePtr expected;
    // No frame runs between this call and the assertion, so the picture must be in memory already
    // and the callback must be called before SetAsyncTexture returns.
    NetworkAssetsManager::Instance()->SetAsyncTexture(
        DollServiceManager::Instance()->GetFullPath(shown.image),
        Callback<TexturePtr>::Unowned([&](TexturePtr picture) { expected = std::move(picture); }));
    ASSERT_TRUE(expected);
    // Compares texture pointers, not pixels: the page must hold the very texture that the assets
    // manager hands out for this address.
    EXPECT_EQ(page.imgMain->sprite, expected);
    EXPECT_EQ(page.data.id, shown.id);
}

}  // namespace
}  // namespace morvelle
