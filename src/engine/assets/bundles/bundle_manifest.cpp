#include "engine/assets/bundles/bundle_manifest.h"

#include <algorithm>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/json.h"
#include "engine/core/log.h"

namespace engine {

std::optional<BundleManifest> BundleManifest::From(Bundle& bundle) {
    const auto text = bundle.Read(std::string(kAssetName));
    if (!text) return std::nullopt;
    try {
        return FromJson<BundleManifest>(*text);
    } catch (const JsonError& error) {
        throw AssetError(fmt::format("{} holds a damaged manifest: {}", bundle.Name(), error.what()));
    }
}

const BundleManifest::Entry* BundleManifest::Find(const std::string& name) const {
    const auto entry = std::ranges::find(bundles, name, &Entry::name);
    return entry == bundles.end() ? nullptr : &*entry;
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& name) const {
    std::vector<std::string> visiting{name};
    std::vector<std::string> found;
    CollectDependencies(name, visiting, found);
    return found;
}

void BundleManifest::CollectDependencies(const std::string& name, std::vector<std::string>& visiting,
                                         std::vector<std::string>& found) const {
    const Entry* entry = Find(name);
    if (!entry) return;
    for (const std::string& dependency : entry->dependencies) {
        const bool known = std::ranges::count(visiting, dependency) || std::ranges::count(found, dependency);
        if (known) continue;
        visiting.push_back(dependency);
        CollectDependencies(dependency, visiting, found);
        visiting.pop_back();
        found.push_back(dependency);
    }
}

std::vector<std::string> BundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> names;
    for (const Entry& entry : bundles) {
        if (!entry.variant.empty()) names.push_back(entry.name);
    }
    return names;
}

}  // namespace engine
