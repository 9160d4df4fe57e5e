/*
 * Plays the opening and closing of views that pop or rise. Both sheet animations go through
 * `Play`, which replaces the sequence held so far and hands it the completion callback, while a
 * popup calls back at once, with its panel still growing.
 */
#include "frame/view_kinds.h"

#include "engine/core/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace morvelle {
namespace {

constexpr float kPopFrom = 0.2f;
constexpr float kPopSeconds = 0.5f;
constexpr float kSheetSeconds = 0.4f;
/// With its bottom edge on the screen's, a sheet of pivot 1 hangs just below it.
constexpr float kSheetHidden = 1;
constexpr float kSheetShown = 0;

}  // namespace

DESCRIBE(StillView)
DESCRIBE(PopupView, FIELDS(content))
DESCRIBE(SheetView, FIELDS(mask, options))

Tween PopIn(Node& panel) {
    return TweenScale(panel, Vec3(kPopFrom), kPopSeconds).From().SetEase(Ease::OutBack);
}

void PopupView::PlayOpenAnimation(Callback<> onCompleteCallback) {
    if (content && !content->Children().empty()) PopIn(*content->Children().front());
    onCompleteCallback();
}

void SheetView::PlayOpenAnimation(Callback<> onCompleteCallback) {
    // Hidden first, since `Play` moves the pivot from wherever it stands.
    options->pivot.y = kSheetHidden;
    Play(TweenAlpha(*mask, 0, kSheetSeconds).From(), kSheetShown, std::move(onCompleteCallback));
}

void SheetView::PlayCloseAnimation(Callback<> onCompleteCallback) {
    Play(TweenAlpha(*mask, 0, kSheetSeconds), kSheetHidden, std::move(onCompleteCallback));
}

void SheetView::Play(Tween fade, float pivotY, Callback<> onCompleteCallback) {
    // Ends an unfinished opening, so that it cannot pull the pivot against the closing that
    // follows.
    sequence.Kill();
    // Inserted at 0, the slide runs beside the fade, not after it, so the whole takes 0.4 seconds.
    sequence = Sequence(*this)
                   .Append(std::move(fade))
                   .Insert(0, TweenPivotY(*options, pivotY, kSheetSeconds))
                   .OnComplete(std::move(onCompleteCallback));
}

}  // namespace morvelle
