/*
 * Opens bundles of the package by name and keeps them in one map, each linked to those it depends
 * on. `Initialize` has to run first, as it makes the map and reads the manifest. The asset loaders
 * lower the bundle's name and go through `LoadAssetBundle`, which calls itself through
 * `LoadDependencies` until the whole tree is loaded.
 */
#include <algorithm>

#include "scripting/bundles/resource_manager.h"

#include "engine/core/describe.h"
#include "engine/core/strings.h"

namespace morvelle::DuviVedav {

DESCRIBE(ResourceManager, FIELDS(m_Variants))

void ResourceManager::Initialize() {
    // Made before the manifest is read, so that bundles still load, without their dependencies,
    // when the manifest cannot be read. A second call starts again with an empty map.
    bundles.emplace();
    try {
        assetbundle = Bundle::Open(T("StreamingAssets"), "StreamingAssets", Bundle::Trust::Package);
        manifest = BundleManifest::From(*assetbundle);
    } catch (const AssetError& error) {
        Log::Error("Cannot read the bundle manifest: {}", error.what());
    }
}

BundlePtr ResourceManager::LoadAssetBundle(std::string abname) {
    if (!bundles) {
        Log::Error("Bundles load after ResourceManager.Initialize()");
        return nullptr;
    }
    // "ui" and "ui.zenet3d" thus share one entry. Case is left alone here, so callers lower it
    // first.
    if (!abname.ends_with(kSuffix)) abname += kSuffix;
    if (const auto loaded = bundles->find(abname); loaded != bundles->end()) return loaded->second;
    if (!StaysInside(abname) || abname.find('/') != std::string::npos)
        throw AssetError("there is no bundle " + abname);

    // Marked before its dependencies load: if a needs b and b needs a, b finds a in `loading_` and
    // skips it instead of recursing forever.
    loading_.insert(abname);
    try {
        const Bytes bytes = T(abname);
        auto bundle = Bundle::Open(bytes, abname, Bundle::Trust::Package);
        LoadDependencies(abname, *bundle);
        loading_.erase(abname);
        // The bundle is cached after its dependencies have loaded, so when one of them throws,
        // this one is not kept and the next ask tries again.
        return bundles->emplace(abname, std::move(bundle)).first->second;
    } catch (...) {
        // A mark left behind would make `LoadDependencies` skip this bundle from then on.
        loading_.erase(abname);
        throw;
    }
}

void ResourceManager::LoadDependencies(const std::string& name, Bundle& bundle) {
    if (!manifest) {
        Log::Error("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return;
    }
    for (const std::string& dependency : manifest->GetAllDependencies(name)) {
        const std::string chosen = GetVariant(dependency);
        if (loading_.contains(chosen)) continue;
        if (BundlePtr loaded = LoadAssetBundle(chosen)) bundle.DependOn(std::move(loaded));
    }
}

// Picks the most wanted variant among bundles with the same text before the first dot. With
// `m_Variants` of "hd", "sd" and the bundles "ui.sd" and "ui.hd", asking for "ui.sd" gives
// "ui.hd". The manifest must be loaded, which `LoadDependencies` checks.
std::string ResourceManager::GetVariant(const std::string& name) const {
    const auto withVariant = manifest->GetAllAssetBundlesWithVariant();
    if (std::ranges::find(withVariant, name) == withVariant.end()) return name;

    const auto base = [](std::string_view bundle) { return std::string(bundle.substr(0, bundle.find('.'))); };
    const auto variant = [](std::string_view bundle) {
        const auto parts = Split(bundle, ".");
        return parts.size() > 1 ? std::string(parts[1]) : std::string();
    };
    std::string winner = name;
    // One past the last rank, which is also what an unlisted variant gets, so such a variant never
    // wins and `name` stands when none is listed.
    auto best = m_Variants.size();
    for (const std::string& candidate : withVariant) {
        if (base(candidate) != base(name)) continue;
        const auto rank = std::ranges::find(m_Variants, variant(candidate)) - m_Variants.begin();
        if (static_cast<size_t>(rank) < best) {
            best = rank;
            winner = candidate;
        }
    }
    return winner;
}

// Null for the bundle means that `Initialize` has not run; a missing bundle throws instead. The
// asset's name keeps its case.
TemplatePtr ResourceManager::LoadAsset(const std::string& abname, const std::string& assetname) {
    const BundlePtr bundle = LoadAssetBundle(ToLowerAscii(abname));
    return bundle ? bundle->LoadTemplate(assetname) : nullptr;
}

TexturePtr ResourceManager::LoadSprite(const std::string& abname, const std::string& assetname) {
    const BundlePtr bundle = LoadAssetBundle(ToLowerAscii(abname));
    return bundle ? bundle->LoadTexture(assetname) : nullptr;
}

void ResourceManager::LoadPrefab(const std::string& abName, const std::vector<std::string>& assetNames) {
    const BundlePtr bundle = LoadAssetBundle(ToLowerAscii(abName));
    if (!bundle) return;
    for (const std::string& name : assetNames) {
        if (bundle->Contains(name)) bundle->LoadTemplate(name);
    }
}

Bytes ResourceManager::T(const std::string& filePath) {
    return Resources().Require(filePath);
}

void ResourceManager::OnDestroy() {
    manifest.reset();
    Log::Info("~ResourceManager was destroy!");
    Singleton::OnDestroy();
}

}  // namespace morvelle::DuviVedav
