// A loaded template, which scripts copy into the scene like a prefab: `Object.Instantiate(asset, parent)`.
#include "engine/assets/template.h"

#include "engine/assets/asset_source.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Template;
using TemplatePtr = std::shared_ptr<Template>;

engine::Node& Instantiate(TemplatePtr asset, engine::Node& parent) {
    return asset->Instantiate(parent);
}
std::string Name(const Template& asset) {
    return asset.Root().name;
}
/// A template of the package by its resource path, such as "UI/UI_Luaview"; nil when there is none.
TemplatePtr Load(std::string path) {
    try {
        return Template::Load(engine::Resources(), path);
    } catch (const engine::AssetError& error) {
        engine::Log::Error("Resources.Load {}: {}", path, error.what());
        return nullptr;
    }
}

struct ResourcesClass {};

[[maybe_unused]] const bool kBound = Bind<Template>("Template")
                                         .Property<&Name>("name")
                                         .Method<&Instantiate>("Instantiate")
                                         .Static<&Instantiate>("Instantiate");
[[maybe_unused]] const bool kResources = Bind<ResourcesClass>("Resources").Static<&Load>("Load");

}  // namespace
}  // namespace morvelle::lua
