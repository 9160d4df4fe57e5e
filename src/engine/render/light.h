#pragma once

#include "engine/core/component.h"

namespace engine {

/// Lights what cameras draw. A directional light shines along its node's +z; the first one that casts
/// shadows does so over a box around its node.
class Light : public Component {
    COMPONENT(Light, Component)
public:
    enum class Kind {
        Directional,
        Point,       ///< Fades to nothing at `range`.
        Hemisphere,  ///< Fill from all round: `color` from above, `groundColor` from below.
    };

    Kind kind = Kind::Directional;
    Color color;
    float intensity = 1;
    float range = 10;
    Color groundColor{0.5f, 0.5f, 0.5f, 1};
    bool shadows = false;
    /// Across, up and along the light: the box, centred on the node, in which things cast shadows.
    Vec3 shadowArea{20, 20, 40};
    float shadowSoftness = 1.5f;  ///< How far the edge of a shadow blurs, in texels of its map.

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
