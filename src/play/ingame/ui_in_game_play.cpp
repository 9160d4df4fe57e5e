// The plays of the crane screen: start, pay, steer, report and offer a replay.
#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/message_bus.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/virtual_buttons.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/view_kinds.h"
#include "host/call_manager.h"
#include "play/crane/claw_crane.h"
#include "play/ingame/ui_in_game.h"
#include "screens/lobby/catch_log/ui_catch_log.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr float kRoundSeconds = 30;
constexpr float kTickFrom = 6.4f;
constexpr int kReplaySeconds = 10;
// The order matters: the first four names share their index with the action tables below, and
// index 4 is handled apart as Go.
constexpr std::array<const char*, 5> kButtons{"Up", "Right", "Down", "Left", "Go"};
/// The crane's action for Up, Right, Down and Left, as the camera looks at the machine.
constexpr std::array<int, 4> kFrontActions{kBack, kRight, kFront, kLeft};
// From the side each button means a direction a quarter turn away: Up is kBack from the front but
// kLeft here.
constexpr std::array<int, 4> kSideActions{kLeft, kBack, kRight, kFront};

DollServiceManager& Server() {
    return *DollServiceManager::Instance();
}

}  // namespace

// A start passes three gates in turn: the balance known here, the stock asked from the server, and
// the payment. The button stays locked from the second gate on, and each refusal or failure
// unlocks it once its alert is answered.
void UI_InGame::StartCatchGame() {
    if (dollItem.id == 0) {
        Log::Error("Error");
        return;
    }
    const bool diamonds = IsSureCatch();
    const int price = diamonds ? dollItem.computedNeedDiamond() : dollItem.needCoins;
    // A balance equal to the price is enough: with a price of 50, 50 goes on and 49 brings up the
    // offer to recharge.
    if ((diamonds ? Server().diamond : Server().coin) < price) {
        CallManager::Instance()->Alert("提示", diamonds ? "钻石不足，是否充值？" : "金币不足，是否充值？",
                                       "立即充值", "待会再说", {this, [this, diamonds](int button) {
                                                                    // The alert answers -1 for its first button, here
                                                                    // the one that leads to the charge screen.
                                                                    if (button == -1)
                                                                        GoToCharge(diamonds ? 2 : 1);
                                                                }});
        return;
    }
    SetStartButton("上机中..", false);
    const auto failed = [this](int) {
        CallManager::Instance()->Alert("提示", "上机失败，请重试。", "确定",
                                       {this, [this](int) { RestoreStartButton(); }});
    };
    Server().EnterDollMachine(dollItem.id,
                              {this,
                               [this](int remain) {
                                   txtStock->text = std::to_string(remain);
                                   // A player who has begun to leave must not pay for a play.
                                   if (IsClosing()) return;
                                   if (remain <= 0) {
                                       ShowSoldOut({this, [this](int) { RestoreStartButton(); }});
                                       return;
                                   }
                                   Pay();
                               }},
                              {this, failed});
}

void UI_InGame::Pay() {
    const bool diamonds = IsSureCatch();
    // Set before the request goes out, since Back and GoInventory refuse to leave while it is
    // true. Both answers have to clear it, or the player could not leave the screen by either.
    paying_ = true;
    Server().DoConsumeGold(dollItem.id, diamonds ? kPayWithDiamonds : kPayWithCoins,
                           diamonds ? dollItem.computedNeedDiamond() : dollItem.needCoins,
                           {this,
                            [this](std::int64_t catchId, bool verdict) {
                                paying_ = false;
                                BeginRound(catchId, verdict);
                            }},
                           {this, [this](int) {
                                paying_ = false;
                                CallManager::Instance()->Alert("提示", "上机失败，请重试。", "确定",
                                                               {this, [this](int) { RestoreStartButton(); }});
                            }});
}

void UI_InGame::BeginRound(std::int64_t catchId, bool verdict) {
    // From here on the play is owed a report, and whichever of OnFinishCatch and ReportLeaving
    // comes first clears the flag and sends it.
    inGaming = true;
    Messages().Send(IsSureCatch() ? "RefreshDiamondCount" : "RefreshCoinCount");
    canCatch = verdict;
    currentCatchId = catchId;
    ShowIdlePanel(false);
    clawCrane->StartControl(canCatch, dollItem.computedNeedDiamond() == 0);
    hasDown = false;
    // Steering needs both a positive countDown and a false hasDown, so the two are reset together
    // for each round.
    countDown = kRoundSeconds;
    countDownEnabled = true;
}

void UI_InGame::OnUpdate() {
    // There is no crane before the screen has opened or after it has closed.
    if (!clawCrane) return;
    AutoRotate();
    // Steering runs before the clock: a Go in this frame clears countDownEnabled, so the clock
    // below is skipped and cannot give a second one.
    if (countDown > 0 && !hasDown) SteerCrane();
    if (countDownEnabled) RunCountDown(Time().delta);
}

void UI_InGame::SteerCrane() {
    const VirtualInput& input = Use<VirtualInput>();
    // The top view uses the front table even when status is 1.
    const auto& actions = status == 1 && !isTopView ? kSideActions : kFrontActions;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        // The first held button in the order of kButtons wins and the rest wait. With Up and Go
        // both held the crane keeps moving, and Go counts only once the direction is released.
        if (!input.IsHeld(kButtons[i])) continue;
        if (i == 4) {
            GiveGo();
        } else {
            clawCrane->actionId = actions[i];
        }
        return;
    }
    clawCrane->actionId = kNoAction;
}

void UI_InGame::GiveGo() {
    // Reached from the Go button or from the clock running out. Stopping the clock and setting
    // hasDown ends the steering, so kGo is not overwritten by a later frame.
    countDownEnabled = false;
    hasDown = true;
    clawCrane->actionId = kGo;
    GameManager::Instance()->audioGame->Stop();
}

void UI_InGame::RunCountDown(float dt) {
    countDown -= dt;
    // The nearest whole second: a fresh play reads 30, and 00 comes only in its last half second.
    txtCountDown->text = fmt::format("({:02})", std::lround(std::max(countDown, 0.f)));
    AudioSource& game = *GameManager::Instance()->audioGame;
    // The clip starts below 6.4 seconds; the IsPlaying check keeps a new one from starting on each
    // frame after that.
    if (countDown < kTickFrom && !game.IsPlaying()) game.PlayOneShot(ac_countDown);
    // Time running out plays as if Go had been pressed: 0.01 seconds left and a frame of 0.016
    // give -0.006, and the crane goes down where it stands.
    if (countDown < 0) {
        countDownEnabled = false;
        if (!hasDown) GiveGo();
    }
}

void UI_InGame::OnFinishCatch(const Message& message) {
    // Only a paid play that has not been reported yet is reported: a player who left during the round
    // reported it as missed already.
    if (!inGaming) return;
    inGaming = false;
    // A message without a bool counts as a miss.
    const bool won = message.DataAs<bool>() && *message.DataAs<bool>();
    VirtualInput& input = Use<VirtualInput>();
    // Releases what the round may have left held, so that it does not steer the crane in the next
    // one.
    for (const char* button : kButtons) input.Release(button);
    if (UI_CatchLog* log = UIManager::Instance()->GetView<UI_CatchLog>())
        log->SetLastCatchTime(dollItem.id, Time().Calendar());
    SetBusy(true);
    // The crane's outcome and the server's verdict are reported together: a doll won with canCatch
    // true is caught, one won with it false is caught but not granted, and the rest are misses.
    const int reported =
        won ? (canCatch ? CatchStatusCaught : CatchStatusCaughtNotGranted) : CatchStatusMissed;
    Server().DoCatch(dollItem.id, currentCatchId, reported,
                     {this, [this, won](int remain) { OnReported(won, remain); }},
                     {this, [this, won](int) { OnReportFailed(won); }});
}

void UI_InGame::OnReported(bool won, int remain) {
    SetBusy(false);
    RestoreStartButton();
    ShowIdlePanel(true);
    GameManager& game = *GameManager::Instance();
    game.audioBG->Stop();
    game.audioGame->PlayOneShot(won ? ac_catchSuccess : ac_catchFailed);
    // The count that comes with a miss is not shown, so the label keeps its last value.
    if (won) txtStock->text = std::to_string(remain);
    ShowResult(won);
    if (won) {
        ++winsThisVisit_;
        ShowCatchedNum();
        Invoke("RefreshDollUsers", 0.5f);
        Messages().Send("CatchSuccess");
    }
}

// Shows an alert in place of the result panel, so no replay is offered and a win is not added to
// the count of this visit.
void UI_InGame::OnReportFailed(bool won) {
    SetBusy(false);
    RestoreStartButton();
    ShowIdlePanel(true);
    GameManager::Instance()->audioBG->Stop();
    CallManager::Instance()->Alert(
        "提示", won ? "与服务器通讯失败，请截图并联系客服获取补偿。" : "与服务器通讯失败。", "确定", {});
}

void UI_InGame::ShowResult(bool won) {
    panelResult->SetActive(true);
    PopIn(*animationRootOfPanelResult);
    // Each button grows about its own middle, so that it answers a tap from the moment it shows.
    for (const Handle<Button>& button : {btnQuit, btnContinue, btnResultClose}) PopIn(button->node());
    txtResultTitle->text = won ? "恭喜你！抓取成功！" : "啊，啊，啊，做不到啊！";
    btnResultImg->sprite = won ? spriteWin : spriteLose;
    btnResultImg->SetNativeSize();
    txtResultMessage->text = won ? "厉害！是否再战一局" : "别灰心！是否再战一局";
    continueCountDown = kReplaySeconds;
    // The first call comes at once and shows 10, the following ones 9 down to 1; the eleventh, ten
    // seconds in, finds 0 and closes the panel. The counter has to be set before this line.
    InvokeRepeating("ContinueCountDown", 0, 1);
}

void UI_InGame::ContinueCountDown() {
    if (continueCountDown <= 0) {
        txtContinue->text = "再来一局";
        Quit();
    } else {
        txtContinue->text = fmt::format("再来一局({})", continueCountDown);
    }
    --continueCountDown;
}

// Closes the result panel only, not the screen. Without the cancel the countdown would go on
// behind the closed panel.
void UI_InGame::Quit() {
    GameManager::Instance()->audioBG->Play();
    panelResult->SetActive(false);
    CancelInvoke("ContinueCountDown");
}

void UI_InGame::Continue() {
    // Ends the replay countdown first, so that it cannot run out during the new play; the start
    // then checks balance and stock afresh.
    Quit();
    StartCatchGame();
}

void UI_InGame::Back(bool playAnimation) {
    // Leaving while the payment is on its way would lose a paid play.
    if (paying_) return;
    if (!inGaming) {
        UIViewBase::Back(playAnimation);
        return;
    }
    CallManager::Instance()->Alert("提示", "正在游戏中，是否退出？", "是", "否",
                                   {this, [this, playAnimation](int button) {
                                        // Nothing is reported here, because OnCloseViewBefore does
                                        // so; a player who answers no goes on with the round,
                                        // whose clock has kept running behind the question.
                                        if (button == -1) UIViewBase::Back(playAnimation);
                                    }});
}

void UI_InGame::ReportLeaving() {
    // However the screen goes, by the back key, the inventory or a logout that clears the session right
    // after, a paid play is reported, and as missed. One that ended meanwhile has been reported already.
    if (!std::exchange(inGaming, false)) return;
    // The callback is left empty, as the screen is closing and has no use for the answer.
    Server().DoCatch(dollItem.id, currentCatchId, CatchStatusMissed, {});
}

}  // namespace morvelle
