#pragma once

#include <map>
#include <optional>
#include <set>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/assets/template.h"
#include "frame/singleton.h"

namespace morvelle::DuviVedav {

/// The bundles of the package, each loaded once with the bundles it needs and kept for the run. A bundle's
/// file is its name in lower case followed by ".zenet3d"; the manifest lies in the file "StreamingAssets".
class ResourceManager : public Pattern::Singleton<ResourceManager> {
    COMPONENT(ResourceManager, Component)

public:
    static constexpr std::string_view kNamespace = "DuviVedav.";
    static constexpr std::string_view kSuffix = ".zenet3d";

    std::vector<std::string> m_Variants;  ///< The active variants, most wanted first.

    /// Loads the manifest. Loads before it are refused.
    void Initialize();
    /// The bundle of that name, cached. Null, with an error in the log, before `Initialize`. Throws
    /// `AssetError` when its file is missing or damaged.
    BundlePtr LoadAssetBundle(std::string abname);
    /// The template of that name in the bundle, or null.
    TemplatePtr LoadAsset(const std::string& abname, const std::string& assetname);
    TexturePtr LoadSprite(const std::string& abname, const std::string& assetname);
    TexturePtr LoadTexture(const std::string& abname, const std::string& assetname) {
        return LoadSprite(abname, assetname);
    }
    /// Loads the assets so that later loads find them ready; missing ones are skipped.
    void LoadPrefab(const std::string& abName, const std::vector<std::string>& assetNames);
    static Bytes T(const std::string& filePath);

    const std::optional<BundleManifest>& Manifest() const { return manifest; }

private:
    void OnDestroy() override;

    void LoadDependencies(const std::string& name, Bundle& bundle);
    std::string GetVariant(const std::string& name) const;

    std::optional<BundleManifest> manifest;
    BundlePtr assetbundle;
    std::optional<std::map<std::string, BundlePtr>> bundles;
    std::set<std::string> loading_;  ///< So that a cycle of dependencies ends.
};

}  // namespace morvelle::DuviVedav
