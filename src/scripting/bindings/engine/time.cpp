// `Time`, read as functions of the class table: Time.time(), Time.deltaTime(), Time.frameCount().
#include "engine/core/engine.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

struct TimeClass {};

double Now() {
    return engine::Time().now;
}
float Delta() {
    return engine::Time().delta;
}
std::int64_t Frame() {
    return engine::Time().frame;
}

[[maybe_unused]] const bool kBound =
    Bind<TimeClass>("Time").Static<&Now>("time").Static<&Delta>("deltaTime").Static<&Frame>("frameCount");

}  // namespace
}  // namespace morvelle::lua
