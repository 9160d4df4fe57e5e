#pragma once

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "frame/prelude.h"

namespace morvelle {

class ClawCrane;

/// Every object of a placed doll lies on this layer; the crane's queries and the pit's walls see only it.
constexpr int kDollLayer = 14;

/// The prize chute's trigger: whatever enters it makes the round a success.
class ClawCraneResultChecker : public Component {
    COMPONENT(ClawCraneResultChecker, Component)
public:
    Handle<ClawCrane> clawCrane;

private:
    void OnCreate() override;
};

/// Lies under the machine and takes away whole dolls that fall out of it, such as a won one.
class Floor : public Component {
    COMPONENT(Floor, Component)

private:
    void OnCreate() override;
    static void Remove(Collider& other);
};

/// Keeps the parts of one doll from pushing one another apart. Its instance id tells dolls apart.
class IgnoreInnerCollisions : public Component {
    COMPONENT(IgnoreInnerCollisions, Component)

private:
    void OnCreate() override;
};

/// The rope's ends as the crane last moved them: no points while it hangs still, two while it pays out or
/// hauls in. `line` draws them; without points it runs between its own two ends.
class RopeLine : public Component {
    COMPONENT(RopeLine, Component)
public:
    std::vector<Vec3> points;
    Handle<LineRenderer> line;

private:
    void OnLateUpdate() override;
};

}  // namespace morvelle
