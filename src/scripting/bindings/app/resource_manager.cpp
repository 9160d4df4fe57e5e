// Bundles of the package. `LoadAsset` gives a template to copy, or else a picture.
#include "scripting/bundles/resource_manager.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using DuviVedav::ResourceManager;

// Bound with `Raw`, since what it pushes is either of two types and no single C++ return type says
// which. Scripts call it with the manager first, then the bundle at 2 and the asset at 3.
int LoadAsset(lua_State* L) {
    ResourceManager& resources = Self<ResourceManager>(L);
    // Both names are read before any loading starts, so a wrong argument raises its Lua error with
    // nothing loaded.
    const std::string bundle = luaL_checkstring(L, 2), asset = luaL_checkstring(L, 3);
    return Protected(L, [&] {
        if (auto found = resources.LoadAsset(bundle, asset)) {
            Value<TemplatePtr>::Push(L, found);
        } else {
            // A picture costs two lookups, as the template is tried first; scripts that know they
            // want one can call `LoadSprite`.
            Value<TexturePtr>::Push(L, resources.LoadSprite(bundle, asset));
        }
        return 1;
    });
}

/// Whether the bundle loaded; scripts cannot look inside one themselves.
bool LoadAssetBundle(ResourceManager& resources, std::string name) {
    return resources.LoadAssetBundle(name) != nullptr;
}
// `T` is called on the class, so the manager goes unused; it only takes the `self` of the method
// call.
Bytes ReadFile(ResourceManager&, std::string path) {
    return ResourceManager::T(path);
}

[[maybe_unused]] const bool kBound = Bind<ResourceManager>("ResourceManager", "Component")
                                         .Method<&ResourceManager::Initialize>("Initialize")
                                         .Raw("LoadAsset", &LoadAsset)
                                         .Method<&ResourceManager::LoadSprite>("LoadSprite")
                                         .Method<&ResourceManager::LoadTexture>("LoadTexture")
                                         .Method<&ResourceManager::LoadPrefab>("LoadPrefab")
                                         .Method<&LoadAssetBundle>("LoadAssetBundle")
                                         .Method<&ReadFile>("T")
                                         .Static<&ResourceManager::Instance>("Instance");

}  // namespace
}  // namespace morvelle::lua
