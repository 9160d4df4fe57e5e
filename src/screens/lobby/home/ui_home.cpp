/*
 * Runs the lobby: its tabs, balances, player details, check-in button and the way out of the app.
 * OnCreate wires buttons and message listeners, then OnStart picks the first tab and fills in the
 * current values. After that, messages from the bus keep the numbers up to date, and taps on the
 * tabs go through Navigate, which switches the tab faces and the root panel. Work that must go on
 * while the lobby is hidden is handed to the UI root by RunUnhidden.
 */
#include "screens/lobby/home/ui_home.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/core/tween.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/player_name.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "frame/widgets/virtualizing_scroll_rect.h"
#include "host/android_call.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_Home,
         FIELDS(rootMain, rootInventory, rootUserCenter, commonPart, secondPanel, homeSlider,
                sliderBlockingMask, blocker, mDollListView, dollListScrollRect, seriesListScrollRect,
                seriesDollListScrollRect, seriesDollListBackButton, seriesDollListTitleText, txtCoinsCount,
                txtDiamondCount, btnCheckIn, spriteCheckedIn, spriteUncheckedIn, mailCount,
                loadingIndicator_SeriesDollList, loadingIndicator_SeriesList, navDollList, navSeriesList,
                navInventory, navUserCenter, empty, mInventoryListView, imgAvatar_Inventory,
                txtUserInfo_Inventory, txtCatchInfo_Inventory, loadingIndicator_Inventory,
                txtCoinsCount_UserCenter, txtUserId_UserCenter, txtUsername_UserCenter, imgAvatar_UserCenter,
                btnContact, promptOfCharge, columnCount),
         ACTIONS(Navigate, GoToCharge, OpenTaskPopup, RefreshInventoryList, UpdateMailBox))

namespace {

constexpr float kTabPopSeconds = 0.5f;
constexpr float kTabPopFrom = 0.6f;
// In seconds: the mailbox is asked one second after the start, then every ten minutes.
constexpr float kMailFirstPoll = 1, kMailPollInterval = 600;
// Navigate knows the charge tab by this node name, not by a handle, so the node in the template
// has to keep it.
constexpr const char* kChargeTab = "NavCharge";

// Before a login response there is no name, and PlayerName is given an empty one.
std::string DisplayName() {
    const auto& session = DollServiceManager::Instance()->loginResponse;
    return PlayerName(session ? session->name : "");
}

// The player's own picture, else the default one; null when neither is there, which
// OnRefreshAvatar checks for.
TexturePtr Avatar() {
    const DollServiceManager& server = *DollServiceManager::Instance();
    return server.avatar ? server.avatar : server.avatarDefault;
}

/// Child 0 is the tab's touch area; 1 its face at rest and 2 its face when chosen.
void ShowTabFace(Button& tab, bool selected) {
    tab.node().Child(1).SetActive(!selected);
    tab.node().Child(2).SetActive(selected);
}

}  // namespace

void UI_Home::OnCreate() {
    UIViewBase::OnCreate();
    // A page is five full rows: 3 columns make 15 dolls.
    homePageSize = columnCount * 5;
    LayOutSeriesGrid();
    ListenToMessages();
    btnCheckIn->onClick.Listen({this, [] { UIManager::Instance()->OpenView("UI/UI_Popup_CheckIn"); }});
    WireContactButton();
    inventoryNeedRefresh = true;
    WirePrompt();
}

void UI_Home::ListenToMessages() {
    MessageBus& bus = Messages();
    bus.Listen("RefreshAvatar", {this, [this](const Message&) { OnRefreshAvatar(); }});
    bus.Listen("RefreshCoinCount", {this, [this](const Message&) {
                                        txtCoinsCount->text =
                                            std::to_string(DollServiceManager::Instance()->coin);
                                        // Copied from the label above, so the lobby and the user
                                        // center show the same number.
                                        txtCoinsCount_UserCenter->text = txtCoinsCount->text;
                                    }});
    bus.Listen("RefreshDiamondCount", {this, [this](const Message&) {
                                           txtDiamondCount->text =
                                               std::to_string(DollServiceManager::Instance()->diamond);
                                       }});
    bus.Listen("CheckedIn", {this, [this](const Message&) {
                                 txtCoinsCount->text = std::to_string(DollServiceManager::Instance()->coin);
                                 ShowCheckIn();
                             }});
    // These five share one handler, which is given the message itself.
    for (const char* name :
         {"FetchSuccess", "CatchSuccess", "GachaSuccess", "ExchangeDollSuccess", "ReceiveMailSuccess"})
        bus.Listen(name, {this, [this](const Message& message) { OnDollsChanged(message); }});
}

void UI_Home::WireContactButton() {
    const GameManager& game = *GameManager::Instance();
    // Both conditions must hold for the button to go: the channel is "mi" and the parameter is
    // "nowx" in any mix of upper and lower case. In every other case the button opens the contact
    // page.
    if (SDKManager::Instance()->GetChannelName() == "mi" && ToLowerAscii(game.contactParam) == "nowx") {
        btnContact->SetActive(false);
        return;
    }
    btnContact->onClick.Listen(
        {this, [] {
             // Looked up again at the tap, so the page gets the address and parameter of that
             // moment. The address must not carry a query of its own, since "?type=" is appended
             // to it.
             const GameManager& game = *GameManager::Instance();
             UIManager::Instance()->OpenView(
                 "UI/UI_Webview",
                 Tuple::Create(std::string("联系我们"), game.contactURL + "?type=" + game.contactParam));
         }});
}

void UI_Home::WirePrompt() {
    // The buttons are searched for by name from the prompt's first child, so that child and both
    // names are fixed by the template.
    Node& panel = promptOfCharge->Child(0);
    panel.FindNearest("BtnOk")->Get<Button>()->onClick.Listen(
        {this, [] { UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(1000)); }});
    panel.FindNearest("BtnClose")->Get<Button>()->onClick.Listen({this, [this] {
                                                                      promptOfCharge->SetActive(false);
                                                                  }});
}

void UI_Home::OnStart() {
    // Going through Navigate rather than SelectTab also sets currentNav, so a first tap on the
    // doll tab is ignored as a repeat.
    Navigate(*navDollList);
    ShowBalances();
    ShowCheckIn();
    blocker->SetActive(false);
    InitDollList();
    homeSlider->Get<VirtualizingScrollRect>()->onFillData.Listen({this, &UI_Home::OnFillBanner});
    ShowPlayer();
    RunUnhidden(CInventoryInit());
    ShowRoot(rootMain);
    // The method is given by name, so renaming UpdateMailBox means changing this string as well.
    InvokeRepeating("UpdateMailBox", kMailFirstPoll, kMailPollInterval);
    // Comes last, so that the host is told only after the setup above has been started.
    if (SDKManager::Instance()->needCallReady()) AndroidCall::AndroidCallIns()->Ready();
}

void UI_Home::OnEnable() {
    // The lobby is disabled while another screen hides it, so a stale inventory is caught up with
    // on return.
    ReloadInventoryIfStale();
}

void UI_Home::OnUpdate() {
    TickBanner();
    TickLoadedTip();
}

void UI_Home::OnDestroy() {
    // The bus drops the listeners with their owner.
    UIViewBase::OnDestroy();
}

void UI_Home::ShowBalances() {
    const DollServiceManager& server = *DollServiceManager::Instance();
    txtCoinsCount->text = std::to_string(server.coin);
    txtDiamondCount->text = std::to_string(server.diamond);
}

void UI_Home::ShowCheckIn() {
    btnCheckIn->Get<Image>()->sprite =
        DollServiceManager::Instance()->isCheckedIn ? spriteCheckedIn : spriteUncheckedIn;
}

void UI_Home::ShowPlayer() {
    const DollServiceManager& server = *DollServiceManager::Instance();
    const std::string name = DisplayName();
    // With id 42 this reads as the name followed by "(ID:42)".
    txtUserInfo_Inventory->text = name + " (ID:" + std::to_string(server.loggedUserId) + ")";
    txtCoinsCount_UserCenter->text = std::to_string(server.coin);
    txtUserId_UserCenter->text = "ID : " + std::to_string(server.loggedUserId);
    txtUsername_UserCenter->text = name;
    OnRefreshAvatar();
}

void UI_Home::OnRefreshAvatar() {
    // Without either picture the template's own default stays.
    if (!Avatar()) return;
    imgAvatar_Inventory->sprite = Avatar();
    imgAvatar_UserCenter->sprite = Avatar();
}

void UI_Home::Navigate(Button& sender) {
    const bool isCharge = sender.node().name == kChargeTab;
    // A second tap on the current tab does nothing, except on the charge tab, which must open its
    // screen each time.
    if (!navEnabled || (currentNav.Get() == &sender && !isCharge)) return;
    // The charge tab is remembered too. Going from dolls to charge and then tapping dolls again is
    // therefore no repeat, and the doll list is opened anew.
    currentNav = &sender;
    if (isCharge) {
        // Charging is a screen of its own, so the chosen tab face and the root panel stay as they
        // were.
        GoToCharge(1);
        return;
    }
    SelectTab(sender, true);
    if (&sender == navDollList.Get()) {
        // The doll and series tabs share one root; the call after it decides which list is open
        // there.
        ShowRoot(rootMain);
        OpenDollList();
    } else if (&sender == navSeriesList.Get()) {
        ShowRoot(rootMain);
        OpenSeriesListUI();
    } else if (&sender == navInventory.Get()) {
        ShowRoot(rootInventory);
        ReloadInventoryIfStale();
    } else if (&sender == navUserCenter.Get()) {
        ShowRoot(rootUserCenter);
    }
}

void UI_Home::SelectTab(Button& tab, bool animate) {
    // The charge tab is not in this list, so its faces are never switched.
    for (Button* each : {navDollList.Get(), navSeriesList.Get(), navInventory.Get(), navUserCenter.Get()})
        ShowTabFace(*each, each == &tab);
    if (!animate) return;
    Node& face = tab.node().Child(2);
    // From makes 0.6 the start of the tween and the face's present scale its end. OutBack shoots a
    // little past that end before settling.
    TweenScale(face, Vec3(kTabPopFrom), kTabPopSeconds).From().SetEase(Ease::OutBack);
}

void UI_Home::ShowRoot(const Handle<Node>& root) {
    // The root has to be one of these three; any other would leave them all hidden.
    for (const Handle<Node>& each : {rootMain, rootInventory, rootUserCenter}) each->SetActive(each == root);
}

void UI_Home::GoToCharge(int type) {
    UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(type), "");
}

void UI_Home::OpenTaskPopup() {
    UIManager::Instance()->OpenView("UI/UI_Popup_Exchange", Tuple::Create(2));
}

// Going back from the lobby means leaving the app. Where the SDK brings its own way to quit, the
// host takes over and no question is asked here.
void UI_Home::Back(bool /*playAnimation*/) {
    if (SDKManager::Instance()->useSDKQuit()) {
        AndroidCall::AndroidCallIns()->Quit();
        return;
    }
    CallManager::Instance()->Alert("提示", "确认退出？", "是", "否", {this, [](int which) {
                                                                          // Any answer but the positive one keeps the app
                                                                          // running.
                                                                          if (which != CallManager::kPositive)
                                                                              return;
                                                                          // Logged before Quit, while the app is still there
                                                                          // to record it.
                                                                          Use<Analytics>().PageEnd("首页");
                                                                          Engine::Get().Quit();
                                                                      }});
}

void UI_Home::RunUnhidden(Routine routine) {
    // Another screen hides the lobby while it lies on top, which would end the lobby's own routines for good;
    // the root is never hidden. The routines check after each wait that the lobby is still there.
    UIRoot::Instance()->StartRoutine(std::move(routine));
}

}  // namespace morvelle
