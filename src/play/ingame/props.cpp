#include "play/ingame/props.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/ui/scroll/scroll_rect.h"

namespace morvelle {

DESCRIBE(RandomRotation)
DESCRIBE(SelfRotation)
DESCRIBE(ScrollViewInGame, FIELDS(scrollRectInGame, scrollRectDollUser))
DESCRIBE(SimpleGesture)

namespace {

constexpr float kSecondsPerTurn = 20;
/// How long the outer view must have been still before the list may scroll again.
constexpr double kQuietSeconds = 0.1;

}  // namespace

void RandomRotation::OnCreate() {
    // Three random angles would favour some orientations; a uniform point on the unit 4-sphere favours none.
    const float u = Random().Float(0, 1);
    const float a = Random().Float(0, glm::two_pi<float>()), b = Random().Float(0, glm::two_pi<float>());
    const float s = std::sqrt(1 - u), t = std::sqrt(u);
    node().localRotation = Quat(t * std::cos(b), s * std::sin(a), s * std::cos(a), t * std::sin(b));
}

void SelfRotation::OnStart() {
    TweenTurn(node(), {0, 0, 360}, kSecondsPerTurn).SetEase(Ease::Linear).SetLoops(Tween::kForever);
}

void ScrollViewInGame::OnStart() {
    scrollRectInGame->onValueChanged.Listen({this, [this](Vec2) {
                                                 if (scrollRectDollUser->IsEnabled())
                                                     scrollRectDollUser->SetEnabled(false);
                                                 lastValueChangedTime = static_cast<float>(Time().now);
                                             }});
}

void ScrollViewInGame::OnUpdate() {
    if (Time().now - lastValueChangedTime > kQuietSeconds && !scrollRectDollUser->IsEnabled())
        scrollRectDollUser->SetEnabled(true);
}

}  // namespace morvelle
