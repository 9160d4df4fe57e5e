#pragma once

#include "engine/assets/template.h"
#include "engine/assets/texture.h"
#include "engine/core/message_bus.h"
#include "engine/platform/audio.h"
#include "frame/ui_view_base.h"
#include "server/records/catalogue.h"

namespace engine {
class Button;
class CanvasGroup;
class Camera;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace morvelle {

class ClawCrane;

/// The screen of a crane machine, opened with `Tuple::Create(dollItem)`. It fills the machine with its
/// dolls, creates the crane, and runs the plays: enter the machine, pay, steer for 30 seconds, report the
/// outcome once, and offer a replay for 10 seconds.
class UI_InGame : public UIViewBase {
    COMPONENT(UI_InGame, UIViewBase)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_InGame";

    Handle<Text> txtTitle;
    Handle<Button> startGame;
    TemplatePtr clawCraneTemplate;
    Handle<ScrollRect> dollUsers;
    Handle<Image> imgShow;
    Handle<RectTransform> gameRawImageParent;
    Handle<Node> state1, state2;
    Handle<Text> txtCountDown;
    Handle<Button> btnStartGame;
    Handle<CanvasGroup> loadingView;
    Handle<Button> changeView_LR, changeView_TB;
    Handle<Text> txtCost;
    Handle<Image> iconCost;  ///< The icon of the price's currency.
    Handle<Text> txtStock;
    Handle<Text> txtCatchedNum;
    Handle<Text> txtCoinsCount;
    Handle<Text> catchedNum;
    Handle<Node> tips;
    Handle<Button> btnCharge;
    Handle<RectTransform> panelResult, animationRootOfPanelResult;
    Handle<Text> txtResultTitle, txtResultMessage;
    Handle<Button> btnResultClose, btnQuit, btnContinue;
    Handle<Image> btnResultImg;
    TexturePtr spriteWin, spriteLose;
    Handle<Text> txtContinue;
    AudioClipPtr ac_catchSuccess, ac_catchFailed, ac_countDown;

    bool autoRotation = false;
    DollItem dollItem;
    bool canCatch = false;
    float countDown = 0;
    bool countDownEnabled = false;
    bool hasDown = false;
    Handle<ClawCrane> clawCrane;
    Handle<Node> gameRoot, gameCameraAxis, gameCameraInit, craneMachineFloor;
    Handle<Node> gameCamera;  ///< The node of the scene's camera.
    int status = 0;           ///< 0 front view, 1 side view.
    bool isTopView = false;
    Vec3 prevPosition{0};
    Quat prevRotation{1, 0, 0, 0};
    Vec3 prevScale{1};
    bool inGaming = false;  ///< Paid and not yet reported.
    std::int64_t currentCatchId = -1;
    int continueCountDown = 10;

    void StartCatchGame();
    void Continue();
    void Quit();
    void GoToCharge(int type);
    void GoInventory();
    void OnTipsOk();
    void PlaySFX(const AudioClipPtr& clip);
    void ContinueCountDown();
    void RefreshDollUsers();
    void ChangeViewLR();
    void ChangeViewTB();

    void Back(bool playAnimation) override;

    /// Fills the machine with its dolls, from the cache or from its bundle, then lets the player start.
    Routine LoadRemoteDoll();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnOpenViewBefore(const std::any& args) override;
    void OnOpenViewAfter(const std::any& args) override;
    void OnCloseViewBefore() override;
    void OnCloseViewAfter() override;

private:
    bool IsSureCatch() const { return dollItem.machineType == SureCatchMachine; }
    void ShowBalance();
    void SetStartButton(const std::string& label, bool pressable);
    void RestoreStartButton() { SetStartButton("开始游戏", true); }
    void ShowIdlePanel(bool idle);
    void ShowSoldOut(Callback<int> then = {});
    void ShowCatchedNum();

    // A play
    void Pay();
    void BeginRound(std::int64_t catchId, bool verdict);
    void SteerCrane();
    void GiveGo();
    void RunCountDown(float dt);
    void OnFinishCatch(const Message& message);
    void OnReported(bool won, int remain);
    void OnReportFailed(bool won);
    void ReportLeaving();
    void ShowResult(bool won);

    // The camera
    void AutoRotate();
    void EnterTopView();
    void LeaveTopView();

    // Loading
    void FinishLoading();
    void PutAwayDolls();

    void DressCabinet();
    void FillPicture(Image& image, const TexturePtr& picture);

    bool paying_ = false;       ///< `DoConsumeGold` has been asked and has not answered.
    int catchedAtOpening_ = 0;  ///< Dolls in storage when the screen opened.
    int winsThisVisit_ = 0;
};

}  // namespace morvelle
