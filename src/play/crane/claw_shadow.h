#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace morvelle {

/// A soft dark spot on whatever lies straight below the claw, for the player to aim by: seen from the front,
/// the light's own shadow of so small a claw is lost on a heap of dolls. Its node, with the spot's discs,
/// is kept on the first surface of the pit or a doll under `claw`.
class ClawShadow : public Component {
    COMPONENT(ClawShadow, Component)
public:
    Handle<Node> claw;
    /// Where the search for a surface begins below the claw, clear of its fingers.
    float below = 1.9f;
    /// How far the spot stands off the surface that it lies on.
    float lift = 0.12f;

private:
    void OnLateUpdate() override;
};

}  // namespace morvelle
