#pragma once

#include <array>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/platform/audio.h"
#include "engine/render/mesh_renderer.h"
#include "frame/prelude.h"

namespace morvelle {

class RopeLine;

/// What the player does in this moment; the crane screen writes it every frame.
enum CraneAction { kNoAction, kBack, kRight, kFront, kLeft, kGo };

/// The physics game of one crane machine: the player steers a trolley on a gantry, gives Go, and the claw
/// goes down, grips, rises, drives to the chute and opens. A doll that falls into the chute wins.
///
/// The server has decided beforehand whether this play may win. When it may not, the grip fails by physical
/// means, so that the player sees a near miss.
class ClawCrane : public Component {
    COMPONENT(ClawCrane, Component)
public:
    // The template's scene references and tuning; the code never writes them.
    Handle<PhysicsMaterial> clawsPM;
    std::vector<Handle<Node>> clawColliders;
    std::vector<Handle<HingeJoint>> hooks;
    float maxHeight = 7.1f;
    float minHeight = 2.1f;
    Handle<Node> bridge;  ///< Moves along its local y, toward `backBound` when positive.
    Handle<Node> crane;   ///< Moves along its local x, toward `leftBound` when positive.
    Handle<RopeJoint> clawJoint;
    Handle<RopeLine> clawLine;
    Handle<Node> lineBegin;
    Handle<Node> lineEnd;
    float moveSpeed = 2.5f;
    float clawSpeed = 3;
    Handle<Node> leftBound, rightBound, frontBound, backBound;
    Handle<MeshRenderer> mechineFloor;
    std::vector<Handle<Material>> floorMaterials;  ///< By `DollConfig.floorEffect`.
    AudioClipPtr ac_catching;
    Handle<Node> gameCameraTopViewAnchor;
    Handle<Node> centerPointOfClaws;
    /// The scene's back board, which the crane screen hands over: the frame, hidden until the machine's
    /// picture has come, and the board that shows it.
    Handle<MeshRenderer> boardFrame;
    Handle<MeshRenderer> board;

    // The round
    bool canControl = false;
    bool canMove = false;
    bool wantToCloseClaw = false;
    bool canCatch = false;
    bool checkMoreThanOne = false;
    bool success = false;
    int actionId = kNoAction;
    bool droppingTheAward = false;
    /// The claw has reached the top; the trolley has passed `leftBound`; the gantry has passed `backBound`.
    std::array<bool, 3> arrivedTheBasket{};
    bool catching = false;
    bool uploadHook = false;
    bool d2 = false;

    /// Begins a paid round with the server's verdict.
    void StartControl(bool canCatch, bool checkMoreThanOne);
    void ResetStatus();
    void SetClawCollidersActive(bool active);
    /// Shows the machine's own picture on the back board.
    void SetBoard(const TexturePtr& texture);
    /// Lays the picture on the floor look `index`, and the floor in that look.
    void SetBottomImage(const TexturePtr& texture, int index);
    void OpenClaw();
    void CloseClaw();
    /// Closes the claw if it still goes down 2 s after Go, as when it rests on the heap.
    void CatchingCheck();

    Routine CloseClaw(float waitTime);
    Routine OpenClaw(float waitTime);
    Routine CheckResult(float waitTime);

    /// Loosens the grip: the fingers slip and barely press.
    void DoBadThing_T2();
    /// At the top of a refused lift: opens the claw if a doll lies below it.
    void DoBadThing_T1();
    /// Opens the claw when it holds two dolls or more.
    void OpenClawIfMoreThanOne();

    float ClawHeight() const;

private:
    void OnCreate() override;
    void OnFixedUpdate() override;

    // The blocks of one physics step, in the order in which they run.
    void CarryTheAward(float dt);
    void Return(float dt);
    void Lift(float dt);
    void ArriveAtTheTop();
    void Steer(float dt);
    void LowerOrClose(float dt);

    void SetSpring(const Spring& preset);
    void SetClawFriction(float friction);
    void DrawLine();
    void ClearLine();
    void PayOutRope(float change);
    void StopGameSound();

    bool resetPending_ = false;  ///< A result was posted and its reset is still to come.
};

}  // namespace morvelle
