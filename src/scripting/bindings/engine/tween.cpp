// The tween library's tweens: `node:DOLocalMoveX(0, 0.3):SetEase("OutBack"):OnComplete(function() end)`.
#include <algorithm>

#include "engine/core/tween.h"

#include <array>

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Ease;
using TweenPtr = std::shared_ptr<engine::Tween>;

// The place of a name in this list is the number of its `Ease`, so the order must match the enum.
constexpr std::array kEaseNames = {"Linear", "InSine",  "OutSine",   "InOutSine",
                                   "InQuad", "OutQuad", "InOutQuad", "OutBack"};

// The name must match exactly, case included. "InQuad" stands at index 4 and so becomes the `Ease`
// numbered 4; a name that is not in the list throws before the tween is touched.
TweenPtr SetEase(TweenPtr tween, std::string name) {
    const auto known = std::ranges::find(kEaseNames, name);
    if (known == kEaseNames.end()) throw std::invalid_argument("there is no ease " + name);
    tween->SetEase(static_cast<Ease>(known - kEaseNames.begin()));
    return tween;
}
TweenPtr SetLoops(TweenPtr tween, int loops) {
    tween->SetLoops(loops);
    return tween;
}
TweenPtr From(TweenPtr tween) {
    tween->From();
    return tween;
}
TweenPtr OnComplete(TweenPtr tween, engine::Callback<> callback) {
    tween->OnComplete(std::move(callback));
    return tween;
}
// With no result to push, this ends a script's chain, unlike the setters above, which return the
// tween.
void Kill(TweenPtr tween) {
    tween->Kill();
}
bool IsActive(TweenPtr tween) {
    return tween->IsActive();
}

// No constructor is bound here: scripts get tweens from methods of other classes, such as
// `DOAnchorPosY`.
[[maybe_unused]] const bool kBound = Bind<engine::Tween>("Tween")
                                         .Method<&SetEase>("SetEase")
                                         .Method<&SetLoops>("SetLoops")
                                         .Method<&From>("From")
                                         .Method<&OnComplete>("OnComplete")
                                         .Method<&Kill>("Kill")
                                         .Method<&IsActive>("IsActive");

}  // namespace
}  // namespace morvelle::lua
