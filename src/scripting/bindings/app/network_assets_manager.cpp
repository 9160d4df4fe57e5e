/*
 * Registers the texture cache for scripts, binding its members directly except for two small
 * adapters that take the address by value.
 */
#include "scripting/network_assets_manager.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

bool HasTexture(NetworkAssetsManager& cache, std::string address) {
    return cache.HasTexture(address);
}
// The key does not depend on the instance; the unused parameter lets scripts call this as a
// method, like `HasTexture`.
std::string GetKey(NetworkAssetsManager&, std::string address) {
    return NetworkAssetsManager::GetKey(address);
}

[[maybe_unused]] const bool kBound =
    Bind<NetworkAssetsManager>("NetworkAssetsManager", "Component")
        .Method<&NetworkAssetsManager::SetAsyncTexture>("SetAsyncTexture")
        .Method<&NetworkAssetsManager::SetAsyncTextureWithARGB32>("SetAsyncTextureWithARGB32")
        .Method<&HasTexture>("HasTexture")
        .Method<&GetKey>("GetKey")
        .Static<&NetworkAssetsManager::Instance>("Instance");

}  // namespace
}  // namespace morvelle::lua
