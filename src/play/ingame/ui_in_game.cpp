/*
 * Sets up and takes down the crane screen around the plays. Buttons and messages are bound at
 * creation, the panels are filled from the machine handed over at opening, and the crane, the
 * pictures and the dolls follow once the view is open. Server and picture answers come back later
 * through callbacks, so several of them check that their target still exists. Closing runs in two
 * steps: an unfinished play is reported first, then the dolls are put away and the borrowed rope
 * ends go back to the scene before the crane is destroyed.
 */
#include "play/ingame/ui_in_game.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/extensions_string.h"
#include "frame/extensions_transform.h"
#include "frame/game_manager.h"
#include "frame/rows.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/call_manager.h"
#include "play/crane/claw_crane.h"
#include "play/ingame/dolluser_template.h"
#include "screens/lobby/home/ui_home.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

// The play code passes "RefreshDollUsers" and "ContinueCountDown" as strings to Invoke and
// InvokeRepeating, so a rename here has to reach those strings too.
DESCRIBE(UI_InGame,
         FIELDS(txtTitle, startGame, clawCraneTemplate, dollUsers, imgShow, gameRawImageParent, state1,
                state2, txtCountDown, btnStartGame, loadingView, changeView_LR, changeView_TB, txtCost,
                iconCost, txtStock, txtCatchedNum, txtCoinsCount, catchedNum, tips, btnCharge, panelResult,
                animationRootOfPanelResult, txtResultTitle, txtResultMessage, btnResultClose, btnQuit,
                btnContinue, btnResultImg, spriteWin, spriteLose, txtContinue, ac_catchSuccess,
                ac_catchFailed, ac_countDown),
         ACTIONS(OnTipsOk, GoInventory, PlaySFX, ContinueCountDown, RefreshDollUsers))

namespace {

constexpr float kHeaderHeight = 155;
constexpr float kControlsHeight = 364;
constexpr float kDetailWidth = 1008;
constexpr float kDetailFrameMargin = 12, kDetailFrameExtra = 126;
const char* const kShowTips = "ShowTips";

DollServiceManager& Server() {
    return *DollServiceManager::Instance();
}

}  // namespace

void UI_InGame::OnCreate() {
    UIViewBase::OnCreate();
    autoRotation = true;
    startGame->onClick.Listen({this, &UI_InGame::StartCatchGame});
    changeView_LR->onClick.Listen({this, &UI_InGame::ChangeViewLR});
    changeView_TB->onClick.Listen({this, &UI_InGame::ChangeViewTB});
    // The machine type is read at the press, not at binding, because dollItem arrives only when
    // the screen opens.
    btnCharge->onClick.Listen({this, [this] { GoToCharge(IsSureCatch() ? 2 : 1); }});
    btnResultClose->onClick.Listen({this, &UI_InGame::Quit});
    btnQuit->onClick.Listen({this, &UI_InGame::Quit});
    btnContinue->onClick.Listen({this, &UI_InGame::Continue});
    // Each machine speaks of its own currency alone: buying diamonds in the store must not turn a coin
    // machine's balance into diamonds.
    Messages().Listen("RefreshCoinCount", {this, [this](const Message&) {
                                               if (!IsSureCatch()) ShowBalance();
                                           }});
    Messages().Listen("RefreshDiamondCount", {this, [this](const Message&) {
                                                  if (IsSureCatch()) ShowBalance();
                                              }});
    Messages().Listen("FinishCatchMessage", {this, &UI_InGame::OnFinishCatch});

    GameManager& game = *GameManager::Instance();
    gameRoot = game.gameRoot;
    // Without a scene camera the handle stays empty, and OnOpenViewAfter then skips the placing of
    // it.
    if (game.gameCamera) gameCamera = &game.gameCamera->node();
    gameCameraAxis = game.gameCameraAxis;
    gameCameraInit = game.gameCameraInit;
    craneMachineFloor = game.craneMachineFloor;
    if (gameRoot) {
        if (Node* floor = gameRoot->Find("Floor")) floor->SetActive(true);
    }
}

void UI_InGame::OnOpenViewBefore(const std::any& args) {
    // Arguments that hold no DollItem leave the previous machine in place; StartCatchGame refuses
    // one whose id is 0.
    if (const auto* machine = Tuple::ToTuple<DollItem>(args)) dollItem = machine->Item1;
    txtTitle->SetActive(IsSureCatch());
    if (IsSureCatch()) txtTitle->text = "100% 强抓";

    const RectTransform& root = UIRoot::Instance()->rectTransform();
    // The game picture gets what the header and the controls leave. With a root 1920 high and an
    // OffsetMax().y of -40 that is 1920 - 155 - 364 - 40 = 1361.
    gameRawImageParent->SetSize({root.Width(), root.Height() - kHeaderHeight - kControlsHeight +
                                                   UIManager::Instance()->root->AsRect()->OffsetMax().y});

    // Undoes what an earlier visit may have left on the button and the panels; OnOpenViewAfter
    // locks the button again while the dolls load.
    RestoreStartButton();
    ShowIdlePanel(true);
    countDownEnabled = false;
    txtStock->text = std::to_string(dollItem.remain);
    txtCatchedNum->text = "00";
    const PriceText::Cost cost = dollItem.cost();
    txtCost->text = PriceText::Amount(cost.amount, cost.currency);
    iconCost->sprite = UIManager::Instance()->CurrencyIcon(cost.currency);
    ShowBalance();
    // The storage count is taken once and the wins of this visit are added to it, so the label
    // moves on without the list being fetched again: 12 at opening and 2 wins read 14.
    catchedAtOpening_ = static_cast<int>(Server().catchedHistoryList.size());
    winsThisVisit_ = 0;
    ShowCatchedNum();

    // The stock from the record shows until the server's own count replaces it. StartCatchGame
    // asks again before each payment, as this answer may be out of date by then.
    Server().EnterDollMachine(dollItem.id, {this, [this](int remain) {
                                                txtStock->text = std::to_string(remain);
                                                if (remain <= 0) ShowSoldOut();
                                            }});
}

void UI_InGame::OnOpenViewAfter(const std::any&) {
    // The default of 1 shows the tips until OnTipsOk has stored 0.
    if (Use<Preferences>().GetInt(kShowTips, 1) == 1) {
        tips->SetActive(true);
        // The hints are found by their place among the children, so child 1 has to stay the one
        // for the top view button and child 2 the one for the side view button.
        tips->Child(1).SetPosition(changeView_TB->node().Position());
        tips->Child(2).SetPosition(changeView_LR->node().Position());
    }
    // Locked until FinishLoading restores it, so that no play is paid for while the machine is
    // still empty.
    SetStartButton("请稍候..", false);

    // The crane has to exist before the rope ends are hung on it and before DressCabinet, which
    // writes to its fields unchecked.
    clawCrane = clawCraneTemplate->Instantiate(*gameRoot).Get<ClawCrane>();
    GameManager& game = *GameManager::Instance();
    if (game.ropeStart) game.ropeStart->SetParent(*clawCrane->bridge, true);
    if (game.ropeEnd) game.ropeEnd->SetParent(*clawCrane->crane, true);

    DressCabinet();

    // The status and the camera go back to the front view together, since SteerCrane picks its
    // direction table by status.
    status = 0;
    if (gameCamera && gameCameraInit) {
        gameCamera->SetPosition(gameCameraInit->Position());
        gameCamera->SetRotation(gameCameraInit->Rotation());
    }

    if (!ExtensionsString::IsNullOrWhiteSpace(dollItem.detailImage)) {
        NetworkAssetsManager::Instance()->SetAsyncTexture(
            Server().GetFullPath(dollItem.detailImage),
            {this, [this](TexturePtr picture) { FillPicture(*imgShow, picture); }});
    }
    StartRoutine(LoadRemoteDoll());
    RefreshDollUsers();
}

void UI_InGame::DressCabinet() {
    // The back board is the scene's, where the doll-background switch reaches it. It shows no machine's
    // picture until this one's has come.
    if (Node* frame = gameRoot->Find("dollBackground/boardFrame")) {
        frame->SetActive(false);
        clawCrane->boardFrame = frame->Get<MeshRenderer>();
        if (Node* board = frame->Find("board")) clawCrane->board = board->Get<MeshRenderer>();
    }
    NetworkAssetsManager& pictures = *NetworkAssetsManager::Instance();
    if (!ExtensionsString::IsNullOrWhiteSpace(dollItem.wallpaperImage)) {
        pictures.SetAsyncTexture(Server().GetFullPath(dollItem.wallpaperImage),
                                 {this, [this](TexturePtr picture) {
                                      // The picture may arrive after OnCloseViewAfter has
                                      // destroyed the crane.
                                      if (clawCrane) clawCrane->SetBoard(picture);
                                  }});
    }
    if (!ExtensionsString::IsNullOrWhiteSpace(dollItem.bottomImage)) {
        pictures.SetAsyncTextureWithARGB32(Server().GetFullPath(dollItem.bottomImage),
                                           {this, [this](TexturePtr picture) {
                                                if (clawCrane)
                                                    clawCrane->SetBottomImage(
                                                        picture, dollItem.dollConfig().floorEffect);
                                            }});
    }
}

void UI_InGame::FillPicture(Image& image, const TexturePtr& picture) {
    image.sprite = picture;
    const Vec2 size = picture->Size();
    // Scales the picture to a fixed width and keeps its proportions: 500 x 250 becomes 1008 x 504,
    // and its frame 1020 x 630. A width of 0 gives height 0 instead of a division by zero.
    const float height = size.x > 0 ? kDetailWidth / size.x * size.y : 0;
    image.rect().SetSize({kDetailWidth, height});
    if (auto* parent = image.node().Parent()->AsRect())
        parent->SetSize({kDetailWidth + kDetailFrameMargin, height + kDetailFrameExtra});
}

void UI_InGame::OnCloseViewBefore() {
    // The report needs currentCatchId and dollItem of the running play, so it goes out before
    // anything is taken down.
    ReportLeaving();
    GameManager::Instance()->audioBG->Stop();
    if (isTopView) LeaveTopView();
}

void UI_InGame::OnCloseViewAfter() {
    PutAwayDolls();
    GameManager& game = *GameManager::Instance();
    if (game.ropesRoot) {
        // The rope ends belong to the scene and serve the next crane as well. They must leave this
        // one before it is destroyed, or they would go with it.
        if (game.ropeStart) game.ropeStart->SetParent(*game.ropesRoot, true);
        if (game.ropeEnd) game.ropeEnd->SetParent(*game.ropesRoot, true);
    }
    if (clawCrane) clawCrane->node().Destroy();
}

void UI_InGame::ShowBalance() {
    // Reads the shared balance anew at each call, so whoever changes it only has to send the
    // matching refresh message.
    txtCoinsCount->text = IsSureCatch() ? PriceText::Amount(Server().diamond, PriceText::Currency::kDiamonds)
                                        : PriceText::Amount(Server().coin, PriceText::Currency::kCoins);
}

void UI_InGame::ShowCatchedNum() {
    catchedNum->text = std::to_string(catchedAtOpening_ + winsThisVisit_);
}

void UI_InGame::SetStartButton(const std::string& label, bool pressable) {
    btnStartGame->interactable = pressable;
    if (Text* text = btnStartGame->node().GetInChildren<Text>()) text->text = label;
}

void UI_InGame::ShowIdlePanel(bool idle) {
    // Exactly one of the two panels shows: state1 between plays, state2 during a round.
    state1->SetActive(idle);
    state2->SetActive(!idle);
}

void UI_InGame::ShowSoldOut(Callback<int> then) {
    // At opening nothing follows the alert; after a refused start the callback gives the start
    // button back.
    CallManager::Instance()->Alert(
        "提示", fmt::format("『{}』已经被抓光了呢，请选择其它种类的娃娃吧，(๑•ᴗ•๑)。", dollItem.name), "确定",
        std::move(then));
}

void UI_InGame::GoToCharge(int type) {
    UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(type));
}

void UI_InGame::GoInventory() {
    // As with the back key, the screen stays while a play is being paid for.
    if (paying_) return;
    UIManager& views = *UIManager::Instance();
    // The lobby turns to the inventory before the view above it closes, so that the right page is
    // there when it is uncovered.
    if (UI_Home* lobby = views.GetView<UI_Home>()) lobby->Navigate(*lobby->navInventory);
    if (UIViewBase* active = views.ActiveView()) views.CloseView(active, true);
}

void UI_InGame::OnTipsOk() {
    tips->SetActive(false);
    Preferences& preferences = Use<Preferences>();
    preferences.SetInt(kShowTips, 0);
    preferences.Save();
}

void UI_InGame::PlaySFX(const AudioClipPtr& clip) {
    GameManager::Instance()->audioSFX->PlayOneShot(clip);
}

void UI_InGame::RefreshDollUsers() {
    Node& content = *dollUsers->content;
    // The node named "DollUserTemplate" has to outlast this clearing, because the answer below
    // looks it up as the pattern for the new rows.
    ExtensionsTransform::Clear<DollUserTemplate>(content);
    Server().GetDollUsers(dollItem.id,
                          {this, [this](const std::vector<GetDollUsersItem>& winners) {
                               // The answer may come after the list has gone with its screen.
                               if (!dollUsers) return;
                               DollUserTemplate* row =
                                   dollUsers->content->Find("DollUserTemplate")->Get<DollUserTemplate>();
                               // The pattern itself is hidden, so an empty answer leaves an empty
                               // list and not one blank row.
                               row->SetActive(false);
                               for (const auto& winner : winners) AddRow(*row, winner.name, winner);
                           }});
}

}  // namespace morvelle
