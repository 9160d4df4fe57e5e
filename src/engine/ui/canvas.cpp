/*
 * Each layout pass refits the canvases on the screen to its current size, then lays out their
 * trees. Canvases join a shared list when enabled and are not taken out when disabled, so
 * `OnScreen` passes over inactive, dead and offscreen entries before it sorts the rest.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

class CanvasLayout : public System {
public:
    std::vector<Handle<Canvas>> canvases;

    void OnLayout() override {
        for (Canvas* canvas : Canvas::OnScreen()) {
            canvas->FitTo(Engine::Get().screenSize);
            LayOut(canvas->node());
        }
    }
};

}  // namespace

DESCRIBE(Canvas, FIELDS(order, offscreen))
DESCRIBE(CanvasScaler, FIELDS(referenceResolution, matchWidthOrHeight))
DESCRIBE(CanvasGroup, FIELDS(alpha, blocksRaycasts, interactable))
DESCRIBE(Mask)

void Canvas::FitTo(Vec2 pixels) {
    float scale = 1;
    if (const auto* scaler = Get<CanvasScaler>()) {
        const Vec2 ratio = pixels / scaler->referenceResolution;
        const float match = scaler->matchWidthOrHeight;
        // A match of 0 or 1 takes one axis alone. With the default reference and match 0, a screen
        // of 540 by 1200 gives a scale of 0.5 and a root of 1080 by 2400 units.
        scale = std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
    }
    RectTransform& root = rect();
    root.anchorMin = root.anchorMax = Vec2(0);
    root.pivot = Vec2(0.5f);
    root.anchoredPosition = pixels / 2.f;
    root.sizeDelta = pixels / scale;
    root.localScale = Vec3(scale, scale, 1);
}

std::vector<Canvas*> Canvas::OnScreen() {
    std::vector<Canvas*> shown;
    for (Canvas* canvas : Use<CanvasLayout>().canvases) {
        if (canvas && canvas->IsActiveAndEnabled() && !canvas->offscreen) shown.push_back(canvas);
    }
    std::ranges::stable_sort(shown, {}, &Canvas::order);
    return shown;
}

void Canvas::OnEnable() {
    auto& canvases = Use<CanvasLayout>().canvases;
    // A canvas enabled again moves to the end, so the stable sort puts it above others of equal
    // order.
    std::erase_if(canvases, [this](Canvas* known) { return !known || known == this; });
    canvases.emplace_back(this);
    FitTo(Engine::Get().screenSize);
}

}  // namespace engine
