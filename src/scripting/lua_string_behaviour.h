#pragma once

#include <optional>

#include "engine/core/component.h"
#include "frame/prelude.h"
#include "scripting/lua/lua_function.h"

namespace morvelle::DuviVedav {

/// A named node that a view's template hands to its script.
struct Injection {
    std::string name;
    Handle<Node> value;
    RECORD(Injection, name, value)
};

/// Runs a view's own Lua source in the environment that all view scripts share, with globals of its own:
/// what the script sets stays in its table, and what it reads falls back to the shared globals. The script
/// may define "awake", "start", "update" and "ondestroy".
class LuaStringBehaviour : public Component {
    COMPONENT(LuaStringBehaviour, Component)

public:
    std::string luaScript;
    std::vector<Injection> injections;

    /// The view scripts' environment, made on first use and kept for the run. It has none of the app's
    /// globals and no module loader of the app.
    static lua::LuaState& luaEnv();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void MakeEnvironment();
    void Run();
    std::optional<lua::LuaFunction> Function(const char* name) const;
    static void Call(const std::optional<lua::LuaFunction>& function);
    static void TickCleanUp();

    int scriptEnv = LUA_NOREF;  ///< The registry's reference to this instance's table.
    std::optional<lua::LuaFunction> luaStart, luaUpdate, luaOnDestroy;
};

}  // namespace morvelle::DuviVedav
