#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class Bundle;

/// Every bundle of the package with the ones it needs, as `tools/pack` writes it into the manifest bundle
/// under the asset "AssetBundleManifest". A variant bundle is named "base.variant".
struct BundleManifest {
    static constexpr std::string_view kAssetName = "AssetBundleManifest";

    struct Entry {
        std::string name;  ///< The file name, such as "banner.zenet3d".
        std::vector<std::string> dependencies;
        std::string variant;  ///< Empty for a bundle that has none.
        RECORD(Entry, name, dependencies, variant)
    };
    std::vector<Entry> bundles;
    RECORD(BundleManifest, bundles)

    /// Nothing when the bundle holds no manifest. Throws `AssetError` when it holds a malformed one.
    static std::optional<BundleManifest> From(Bundle& bundle);

    /// Direct and indirect, each once, every one after those it needs. A cycle ends where it closes.
    std::vector<std::string> GetAllDependencies(const std::string& name) const;
    /// The names of the bundles that carry a variant, in the manifest's order.
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;

private:
    const Entry* Find(const std::string& name) const;
    void CollectDependencies(const std::string& name, std::vector<std::string>& visiting,
                             std::vector<std::string>& found) const;
};

}  // namespace engine
