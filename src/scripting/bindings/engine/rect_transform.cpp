/*
 * Lets scripts lay out a `RectTransform`, known to them as a class based on `Transform`, and start
 * a tween of its anchored position.
 */
#include "engine/core/rect_transform.h"

#include "engine/ui/ui_tweens.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::RectTransform;
using engine::Vec2;

float Width(const RectTransform& rect) {
    return rect.Width();
}
float Height(const RectTransform& rect) {
    return rect.Height();
}
// The tween goes behind a shared pointer because that is the form in which `Value` boxes a class
// that is not trivially copyable.
std::shared_ptr<engine::Tween> AnchorY(RectTransform& rect, float y, float seconds) {
    return std::make_shared<engine::Tween>(engine::TweenAnchoredY(rect, y, seconds));
}

// A pointer to a data member gives both a reader and a writer, while `width`, `height` and
// `bounds` get a reader alone, so scripts resize through `SetSize` or `sizeDelta`.
[[maybe_unused]] const bool kBound = Bind<RectTransform>("RectTransform", "Transform")
                                         .Property<&RectTransform::anchorMin>("anchorMin")
                                         .Property<&RectTransform::anchorMax>("anchorMax")
                                         .Property<&RectTransform::pivot>("pivot")
                                         .Property<&RectTransform::anchoredPosition>("anchoredPosition")
                                         .Property<&RectTransform::sizeDelta>("sizeDelta")
                                         .Property<&Width>("width")
                                         .Property<&Height>("height")
                                         .Property<&RectTransform::WorldBox>("bounds")
                                         .Method<&RectTransform::SetSize>("SetSize")
                                         .Method<&AnchorY>("DOAnchorPosY");

}  // namespace
}  // namespace morvelle::lua
