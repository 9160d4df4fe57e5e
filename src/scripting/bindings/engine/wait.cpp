// What a script's coroutine yields to wait (see `StartCoroutine`): `coroutine.yield(Wait.Seconds(0.5))`.
// A bare number of seconds, or nothing for the next frame, does as well.
#include "engine/core/routine.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Routine;
using WaitPtr = std::shared_ptr<Routine::Wait>;

WaitPtr Seconds(double seconds) {
    return std::make_shared<Routine::Wait>(Routine::Wait{.seconds = seconds});
}
WaitPtr NextFrame() {
    return std::make_shared<Routine::Wait>();
}
WaitPtr EndOfFrame() {
    return std::make_shared<Routine::Wait>(Routine::Wait{.atEndOfFrame = true});
}

[[maybe_unused]] const bool kBound = Bind<Routine::Wait>("Wait")
                                         .Static<&Seconds>("Seconds")
                                         .Static<&NextFrame>("NextFrame")
                                         .Static<&EndOfFrame>("EndOfFrame");

}  // namespace
}  // namespace morvelle::lua
