/*
 * Keeps a light on the scene registry's list of lights from enabling to disabling, and names its
 * kinds, in the enum's order, and its fields for description.
 */
#include "engine/render/light.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/render/scene_registry.h"

namespace engine {

ENUM_NAMES(Light::Kind, "directional", "point", "hemisphere")
DESCRIBE(Light, FIELDS(kind, color, intensity, range, groundColor, shadows, shadowArea, shadowSoftness))

void Light::OnEnable() {
    SceneRegistry::Enlist(Use<SceneRegistry>().lights, *this, true);
}

void Light::OnDisable() {
    SceneRegistry::Enlist(Use<SceneRegistry>().lights, *this, false);
}

}  // namespace engine
