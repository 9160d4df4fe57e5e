// The crane screen's camera: front and side views that it turns between, and the top view.
#include "engine/ui/button.h"
#include "play/crane/claw_crane.h"
#include "play/ingame/ui_in_game.h"

namespace morvelle {
namespace {

constexpr float kTurnPerFrame = 3.6f;
constexpr float kSideYaw = 270;

// Heading about the vertical axis in degrees. atan2 gives -180 to 180, so negatives are lifted by
// 360: -90 becomes 270 and can be compared with kSideYaw.
float Yaw(const Node& camera) {
    const Vec3 forward = camera.Rotation() * Vec3(0, 0, 1);
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    return yaw < 0 ? yaw + 360 : yaw;
}

/// How far to turn this frame toward the view's yaw: a steady step, then a snap once close.
float Turn(int status, float y) {
    if (status == 1) return y > kSideYaw + 5 || y < kSideYaw - 5 ? -kTurnPerFrame : kSideYaw - y;
    // The front view lies at yaw 0, where the angle wraps, so the turn back runs upward. From 270,
    // 24 steps reach 356.4; the snap then returns -356.4, the same rotation as +3.6.
    if ((y >= 270 && y < 355) || (y > 5 && y < 270)) return kTurnPerFrame;
    return -y;
}

}  // namespace

void UI_InGame::AutoRotate() {
    if (isTopView || !autoRotation || !gameCamera || !gameCameraAxis) return;
    const float turn = Turn(status, Yaw(*gameCamera));
    if (turn != 0) gameCamera->RotateAround(gameCameraAxis->Position(), Vec3(0, 1, 0), turn);
}

// Only picks the view. AutoRotate does the turning, from whatever yaw the camera has by then.
void UI_InGame::ChangeViewLR() {
    if (isTopView) return;
    status = status == 1 ? 0 : 1;
}

void UI_InGame::ChangeViewTB() {
    if (isTopView) {
        LeaveTopView();
    } else {
        EnterTopView();
    }
}

void UI_InGame::EnterTopView() {
    if (!gameCamera || !clawCrane) return;
    // The saved pose is relative to the old parent, so it is read before the camera moves to the
    // anchor, and LeaveTopView restores the parent before the pose.
    prevPosition = gameCamera->LocalPosition();
    prevRotation = gameCamera->localRotation;
    prevScale = gameCamera->localScale;
    gameCamera->SetParent(*clawCrane->gameCameraTopViewAnchor);
    gameCamera->SetLocalPosition(Vec3(0));
    gameCamera->localRotation = Quat(1, 0, 0, 0);
    gameCamera->localScale = Vec3(1);
    isTopView = true;
    changeView_LR->SetActive(false);
}

void UI_InGame::LeaveTopView() {
    if (gameCamera && gameCameraInit) {
        gameCamera->SetParent(*gameCameraInit->Parent());
        gameCamera->SetLocalPosition(prevPosition);
        gameCamera->localRotation = prevRotation;
        gameCamera->localScale = prevScale;
    }
    isTopView = false;
    changeView_LR->SetActive(true);
}

}  // namespace morvelle
