#include "play/gacha/gacha.h"

#include <cmath>
#include <memory>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/message_bus.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(Gacha, FIELDS(showImage, gachaLight, gachaStuff, btns), ACTIONS(BringGachaStuff))

namespace {

constexpr float kBreath = 1.5f, kBlink = 0.2f;
/// The breathing light's opacity moves in steps this fine, each too small to be seen, and moves on only at
/// the ticks of the app's clock at which the rays behind it do (the screen's template turns them as often),
/// so that the light adds no frame of its own to draw: the screen is drawn again 15 times a second at rest.
constexpr float kBreathSteps = 24;
constexpr double kBreathTicksPerSecond = 15;

/// Fades the light to that opacity over a breath, in steps.
Tween BreathTo(Image& light, float end) {
    const auto shownTick = std::make_shared<double>(-1);
    const auto set = [&light, shownTick, end](float alpha) {
        const double tick = std::floor(Time().now * kBreathTicksPerSecond);
        if (tick == *shownTick && alpha != end) return;
        *shownTick = tick;
        light.color.a = std::round(alpha * kBreathSteps) / kBreathSteps;
    };
    return TweenValue(
        light, [&light] { return light.color.a; }, set, end, kBreath);
}
constexpr float kCapsuleStartY = -214, kCapsuleEndY = -414;
constexpr float kCapsuleStartScale = 0.8f;
constexpr float kCapsuleSeconds = 1.4f, kCapsuleTurn = -720;
constexpr float kBringAfter = 0.8f;
/// In front of the machine's back and its picture, behind its front with the outlet.
constexpr int kCapsuleInOutlet = 2;
constexpr float kKnobTurn = -120, kKnobSeconds = 0.45f;

Color White(float alpha) {
    return {1, 1, 1, alpha};
}

}  // namespace

void Gacha::OnCreate() {
    animator = Get<Animator>();
}

void Gacha::Init(const DollItem& machine) {
    LightControl(kLightBreathing);
    NetworkAssetsManager::ShowIn(*showImage, DollServiceManager::Instance()->GetFullPath(machine.image));
}

void Gacha::Play(Button& button) {
    if (animator) animator->SetBool("gachaing", true);
    StopLight();
    LightControl(kLightBlinking);
    ShowGachaStuff();
    button.node().localRotation = Quat(1, 0, 0, 0);
    drawTweens_.push_back(TweenTurn(button.node(), Vec3(0, 0, kKnobTurn), kKnobSeconds));
}

void Gacha::ShowGachaStuff() {
    RectTransform& capsule = gachaStuff->rect();
    gachaStuff->SetActive(true);
    capsule.SetAsFirstSibling();
    capsule.anchoredPosition.y = kCapsuleStartY;
    capsule.localScale = Vec3(kCapsuleStartScale);
    capsule.localRotation = Quat(1, 0, 0, 0);
    Invoke("BringGachaStuff", kBringAfter);
    drawTweens_.push_back(TweenScale(capsule, Vec3(1), kCapsuleSeconds).SetEase(Ease::Linear));
    drawTweens_.push_back(TweenAnchoredY(capsule, kCapsuleEndY, kCapsuleSeconds).SetEase(Ease::Linear));
    drawTweens_.push_back(TweenTurn(capsule, Vec3(0, 0, kCapsuleTurn), kCapsuleSeconds)
                              .SetEase(Ease::Linear)
                              .OnComplete({this, &Gacha::OnCapsuleLanded}));
}

void Gacha::BringGachaStuff() {
    gachaStuff->node().SetSiblingIndex(kCapsuleInOutlet);
}

void Gacha::OnCapsuleLanded() {
    StopLight();
    LightControl(kLightOff);
    if (animator) animator->SetBool("gachaing", false);
    Messages().Send("FinishGachaMessage");
}

void Gacha::ResetState() {
    // A failed draw comes back here while the capsule may still fall: its landing must not put the light out
    // on the waiting machine, nor end a later draw early.
    StopDraw();
    StopLight();
    LightControl(kLightBreathing);
    for (const auto& button : btns) {
        if (button) button->node().localRotation = Quat(1, 0, 0, 0);
    }
    gachaStuff->SetActive(false);
}

void Gacha::StopDraw() {
    for (Tween& tween : drawTweens_) tween.Kill();
    drawTweens_.clear();
    CancelInvoke("BringGachaStuff");
    if (animator) animator->SetBool("gachaing", false);
}

void Gacha::StopLight() {
    lightSequence.Kill();
    lightSequence = {};
}

void Gacha::LightControl(int mode) {
    Image& light = *gachaLight;
    switch (mode) {
        case kLightOff: light.color = White(0); break;
        case kLightBreathing: {
            light.color = White(0);
            Sequence breath(*this);
            breath.Append(BreathTo(light, 1).SetEase(Ease::InSine))
                .Append(BreathTo(light, 0).SetEase(Ease::InSine))
                .SetLoops(Tween::kForever);
            lightSequence = breath;
            break;
        }
        case kLightBlinking: {
            Sequence blink(*this);
            blink.Append(TweenAlpha(light, 0, kBlink))
                .AppendCallback({this, [this] { gachaLight->color = White(1); }})
                .Append(TweenAlpha(light, 1, kBlink))
                .AppendCallback({this, [this] { gachaLight->color = White(0); }})
                .SetLoops(Tween::kForever);
            lightSequence = blink;
            break;
        }
        default: break;
    }
}

}  // namespace morvelle
