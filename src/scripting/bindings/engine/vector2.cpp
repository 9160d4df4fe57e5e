/*
 * Completes the script class `Vector2` by chaining its two-number constructor onto what
 * `vector::Shared` enters.
 */
#include "scripting/bindings/engine/vector.h"

namespace morvelle::lua {
namespace {

using engine::Vec2;

Vec2 New(float x, float y) {
    return {x, y};
}

[[maybe_unused]] const bool kBound = vector::Shared(Bind<Vec2>("Vector2")).Static<&New>("New");

}  // namespace
}  // namespace morvelle::lua
