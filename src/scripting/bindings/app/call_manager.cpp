// The host bridge. Script callbacks of the host's answers may be nil.
#include "host/call_manager.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

// Bound below as the static `Instance`, through which scripts get the bridge. It dereferences the
// pointer, so the instance has to exist by the time a script asks for it.
CallManager& Bridge() {
    return *CallManager::Instance();
}

/// Both forms: (title, message, button, callback) and (title, message, button, other button, callback).
int Alert(lua_State* L) {
    CallManager& bridge = Self<CallManager>(L);
    // Stack index 1 is the bridge itself, so the script's own arguments begin at 2.
    const std::string title = luaL_checkstring(L, 2), message = luaL_checkstring(L, 3),
                      positive = luaL_checkstring(L, 4);
    // The type of the fifth value picks the form. A string is the second button's label and puts
    // the callback at 6; a function or nil there is the callback itself. `lua_type` is used
    // because `lua_isstring` would accept a number too.
    if (lua_type(L, 5) == LUA_TSTRING) {
        const std::string negative = lua_tostring(L, 5);
        auto callback = Value<Callback<int>>::Get(L, 6);
        // The comma expression makes the lambda return 0, meaning no Lua results; the player's
        // answer comes through the callback.
        return Protected(L, [&] { return bridge.Alert(title, message, positive, negative, callback), 0; });
    }
    auto callback = Value<Callback<int>>::Get(L, 5);
    return Protected(L, [&] { return bridge.Alert(title, message, positive, callback), 0; });
}

// Lets a script judge each candidate: its function gets the number and answers whether it is
// taken.
int GetUniqueRandom(lua_State* L) {
    luaL_checktype(L, 2, LUA_TFUNCTION);
    const LuaFunction test(L, 2);
    return Protected(L, [&] {
        const int value = CallManager::GetUniqueRandom([&](int candidate) {
            // When the function cannot be pushed, the candidate counts as not taken.
            if (!test.Push()) return false;
            Value<int>::Push(L, candidate);
            lua_call(L, 1, 1);
            // Lua truth applies: nil and false mean free, anything else means taken, even 0. The
            // result is popped after each candidate, so the stack does not grow with the number of
            // tries.
            const bool taken = lua_toboolean(L, -1);
            lua_pop(L, 1);
            return taken;
        });
        lua_pushinteger(L, value);
        return 1;
    });
}

// Holds the script's string for the length of the call and moves both callbacks on to the bridge.
void Share_WXImage(CallManager& bridge, int scene, std::string path, Callback<> onSuccess,
                   Callback<int> onError) {
    bridge.Share_WXImage(scene, path, std::move(onSuccess), std::move(onError));
}
void Share_WXWebpage(CallManager& bridge, int scene, std::string url, std::string title,
                     std::string description, Callback<> onSuccess, Callback<int> onError) {
    bridge.Share_WXWebpage(scene, url, title, description, std::move(onSuccess), std::move(onError));
}

// The constant exists for its initialiser, which registers the class; nothing reads the value. The
// two `Raw` entries work on the Lua stack themselves, `Alert` because its arguments vary and
// `GetUniqueRandom` because it calls back into the script.
[[maybe_unused]] const bool kBound = Bind<CallManager>("CallManager", "Component")
                                         .Property<&CallManager::IsReady>("IsReady")
                                         .Method<&CallManager::Login>("Login")
                                         .Method<&Share_WXImage>("Share_WXImage")
                                         .Method<&Share_WXWebpage>("Share_WXWebpage")
                                         .Method<&CallManager::Pay_Alipay>("Pay_Alipay")
                                         .Method<&CallManager::Pay_WX>("Pay_WX")
                                         .Method<&CallManager::Pay_Other>("Pay_Other")
                                         .Raw("Alert", &Alert)
                                         .Method<&CallManager::ReportRoleInfo>("ReportRoleInfo")
                                         .Method<&CallManager::ChangeAccountLogin>("ChangeAccountLogin")
                                         .Method<&CallManager::IsWXAppInstalled>("IsWXAppInstalled")
                                         .Raw("GetUniqueRandom", &GetUniqueRandom)
                                         .Static<&Bridge>("Instance");

}  // namespace
}  // namespace morvelle::lua
