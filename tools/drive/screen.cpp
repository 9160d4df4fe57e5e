#include "drive/screen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace drive {

engine::Picture ShownScreen() {
    auto& renderer = engine::Use<engine::Renderer>();
    engine::Picture shown = renderer.ShownPicture();
    if (!shown.pixels.empty()) return shown;
    renderer.DrawOffscreen();
    renderer.OnDraw();
    return renderer.ShownPicture();
}

std::optional<std::string> DepartureFromWholeDrawing() {
    auto& renderer = engine::Use<engine::Renderer>();
    // A frame ends with what its routines and its destroyed nodes change after it was drawn, so the screen is
    // drawn once more, in parts as each frame is, to show what a drawing made now shows.
    ShownScreen();
    renderer.OnDraw();
    const engine::Picture shown = renderer.ShownPicture();
    const engine::Picture whole = renderer.Screenshot();
    if (shown.width != whole.width || shown.height != whole.height)
        return fmt::format("the screen is {}x{} and a drawing of it {}x{}", shown.width, shown.height,
                           whole.width, whole.height);
    int apart = 0, left = whole.width, top = whole.height, right = -1, bottom = -1;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            const size_t at = size_t(y) * whole.width + x;
            if (shown.pixels[at] == whole.pixels[at]) continue;
            ++apart;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (apart == 0) return std::nullopt;
    return fmt::format(
        "{} pixels of the screen differ from a drawing of all of it, within {},{} to {},{} from the "
        "upper left",
        apart, left, top, right, bottom);
}

}  // namespace drive
