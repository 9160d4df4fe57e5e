// `Debug.Log`, `Debug.LogWarning` and `Debug.LogError` write to the app's debug log.
#include "engine/core/log.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

struct DebugClass {};

void Info(std::string line) {
    engine::Log::Info("{}", line);
}
void Warning(std::string line) {
    engine::Log::Warning("{}", line);
}
void Error(std::string line) {
    engine::Log::Error("{}", line);
}

[[maybe_unused]] const bool kBound =
    Bind<DebugClass>("Debug").Static<&Info>("Log").Static<&Warning>("LogWarning").Static<&Error>("LogError");

}  // namespace
}  // namespace morvelle::lua
