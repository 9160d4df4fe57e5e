#pragma once

#include <optional>

#include "engine/render/scene_frame.h"

namespace engine::gl {

/// Remembers the items that were found to stand still, each as it was gathered and where it was put back,
/// so that an item gathered alike again, under the same view, is put back without being measured again: a
/// heap that fell asleep a hair from where it was drawn is gathered there frame after frame.
class HeldItems {
public:
    /// Does what `HoldStill` does, and tells how many items it measured.
    int HoldStill(const SceneFrame& shown, SceneFrame& frame, Vec2 size, int mapSide);

private:
    struct Held {
        DrawItem gathered;
        Mat4 at;  ///< Where `shown` had it.
    };

    Mat4 viewProjection_{0};
    Lighting lighting_;
    Vec2 size_{0};
    std::vector<std::optional<Held>> held_;
};

}  // namespace engine::gl
