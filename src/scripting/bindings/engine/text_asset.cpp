// A file of the package read whole, as text: `Resources.LoadText("data/rules.json").text`.
#include "engine/assets/asset_source.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

struct TextAsset {
    std::string name;
    engine::Bytes bytes;
};
using TextAssetPtr = std::shared_ptr<TextAsset>;

/// Nil when the package has no such file.
TextAssetPtr Load(std::string path) {
    auto bytes = engine::Resources().Read(path);
    if (!bytes) return nullptr;
    const auto slash = path.find_last_of('/');
    return std::make_shared<TextAsset>(
        TextAsset{slash == std::string::npos ? path : path.substr(slash + 1), std::move(*bytes)});
}

struct ResourcesClass {};

[[maybe_unused]] const bool kBound =
    Bind<TextAsset>("TextAsset").Property<&TextAsset::name>("name").Property<&TextAsset::bytes>("text");
[[maybe_unused]] const bool kResources = Bind<ResourcesClass>("Resources").Static<&Load>("LoadText");

}  // namespace
}  // namespace morvelle::lua
