#include "play/crane/claw_shadow.h"

#include "engine/core/describe.h"
#include "engine/physics/physics.h"
#include "play/crane/crane_helpers.h"

namespace morvelle {
namespace {

constexpr float kReach = 12;
/// Halvings of the reach: a query tells only whether something lies within a distance.
constexpr int kHalvings = 9;

}  // namespace

DESCRIBE(ClawShadow, FIELDS(claw, below, lift))

void ClawShadow::OnLateUpdate() {
    if (!claw) return;
    const Vec3 from = claw->Position() - Vec3(0, below, 0);
    const Vec3 down{0, -1, 0};
    const std::uint32_t layers = LayerMask(0) | LayerMask(kDollLayer);
    float near = 0, far = kReach;
    if (!Physics().Raycast(from, down, far, layers)) return;
    for (int i = 0; i < kHalvings; ++i) {
        const float middle = (near + far) / 2;
        (Physics().Raycast(from, down, middle, layers) ? far : near) = middle;
    }
    node().SetPosition(from + down * far - down * lift);
}

}  // namespace morvelle
