#include "engine/render/held_items.h"

#include "engine/render/redraw_region.h"

namespace engine::gl {

int HeldItems::HoldStill(const SceneFrame& shown, SceneFrame& frame, Vec2 size, int mapSide) {
    // As `HoldStill` itself, it holds nothing where the view or the light changed.
    const bool sameView = shown.viewProjection == frame.viewProjection && shown.eye == frame.eye &&
                          shown.clear == frame.clear && shown.lighting == frame.lighting &&
                          shown.items.size() == frame.items.size();
    if (!sameView) return 0;
    if (held_.size() != frame.items.size() || viewProjection_ != frame.viewProjection ||
        lighting_ != frame.lighting || size_ != size)
        held_.assign(frame.items.size(), std::nullopt);
    viewProjection_ = frame.viewProjection;
    lighting_ = frame.lighting;
    size_ = size;

    std::vector<Mat4> gathered(frame.items.size());
    std::vector<bool> known(frame.items.size());
    int measured = 0;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        DrawItem& item = frame.items[i];
        gathered[i] = item.world;
        const std::optional<Held>& held = held_[i];
        known[i] = held && held->gathered == item && held->at == shown.items[i].world;
        if (known[i])
            item.world = held->at;
        else
            measured += item.world != shown.items[i].world;
    }
    gl::HoldStill(shown, frame, size, mapSide);
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (known[i]) continue;
        if (gathered[i] == frame.items[i].world) {
            held_[i].reset();
            continue;
        }
        DrawItem as = frame.items[i];
        as.world = gathered[i];
        held_[i] = Held{std::move(as), frame.items[i].world};
    }
    return measured;
}

}  // namespace engine::gl
