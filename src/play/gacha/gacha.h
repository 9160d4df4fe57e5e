#pragma once

#include "engine/core/component.h"
#include "engine/core/tween.h"
#include "frame/prelude.h"
#include "server/records/catalogue.h"

namespace engine {
class Animator;
class Button;
class Image;
}  // namespace engine

namespace morvelle {

/// The capsule machine on the screen: its picture in the globe, a light that breathes while it waits and
/// blinks while it draws, the knob that turns, and a capsule that spins down into the outlet.
class Gacha : public Component {
    COMPONENT(Gacha, Component)
public:
    static constexpr bool kNeedsRect = true;

    enum LightMode { kLightOff, kLightBreathing, kLightBlinking };

    Handle<Image> showImage;
    Handle<Image> gachaLight;
    Handle<Image> gachaStuff;  ///< The capsule.
    std::vector<Handle<Button>> btns;
    Tween lightSequence;  ///< Empty while the light is off.
    Handle<Animator> animator;

    void Init(const DollItem& machine);
    /// Plays one draw: the knob turns, the light blinks, the capsule drops. "FinishGachaMessage" follows.
    void Play(Button& button);
    void ResetState();
    void LightControl(int mode);
    void ShowGachaStuff();
    void BringGachaStuff();

protected:
    void OnCreate() override;

private:
    void StopLight();
    void StopDraw();
    void OnCapsuleLanded();

    std::vector<Tween> drawTweens_;  ///< The knob's turn and the capsule's fall.
};

}  // namespace morvelle
