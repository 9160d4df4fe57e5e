// The base of every engine object that scripts hold.
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

/// True for nil and for an object that has been destroyed; unlike any other member, it never fails.
int IsNull(lua_State* L) {
    const ClassInfo* info = InfoOf(L, 1);
    const bool isObject = info && info->kind == ClassInfo::Kind::Object;
    lua_pushboolean(
        L, !isObject || !engine::Object::Find(*static_cast<engine::ObjectId*>(lua_touserdata(L, 1))));
    return 1;
}

[[maybe_unused]] const bool kBound =
    Bind<engine::Object>("Object").Raw("IsNull", &IsNull).RawStatic("IsNull", &IsNull);

}  // namespace
}  // namespace morvelle::lua
