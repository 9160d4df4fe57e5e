#pragma once

#include "engine/core/files.h"
#include "frame/singleton.h"
#include "scripting/lua/lua_state.h"

namespace morvelle::DuviVedav {

/// The main Lua environment: the entry module "main", the Lua view's chunks, and the modules that they
/// require from the package folder "lua/".
class LuaManager : public Pattern::Singleton<LuaManager> {
    COMPONENT(LuaManager, Component)

public:
    static constexpr std::string_view kNamespace = "DuviVedav.";

    /// Made on first use, and kept for the run.
    static lua::LuaState& luaEnv();

    /// Installs the module loader and runs "require 'main'" to its end. Throws `lua::LuaError`, which is
    /// logged as well.
    void InitStart();
    /// Runs a chunk in the main environment's globals. Throws and logs like `InitStart`.
    static void Run(std::string_view source, const std::string& chunkName = "chunk");
    /// Sets a global of the main environment to an engine object, or to nil.
    static void SetGlobal(const char* name, Object* object);

    /// The whole of a package file. Throws `AssetError` when it is missing.
    static Bytes T(const std::string& filePath);
};

}  // namespace morvelle::DuviVedav
