#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_source.h"
#include "engine/assets/texture.h"

namespace engine {

class Template;

/// A zip of templates, pictures and meshes, laid out like the package (docs/bundles.md). A bundle reads what
/// it lacks from the bundles that it depends on, so a page can take its pictures from a shared one.
class Bundle : public AssetSource {
public:
    /// A bundle from the package may carry any component; a downloaded one only what makes a thing to look
    /// at and to touch, since it may have been tampered with on the way.
    enum class Trust { Package, Downloaded };

    static constexpr size_t kMostBytes = size_t{64} << 20;  ///< Unpacked, all entries together.
    static constexpr int kMostEntries = 4096;
    static constexpr int kMostDepth = 8;  ///< Folders within an entry's path.

    /// Reads every entry now. Throws `AssetError` when the bytes are no bundle or break a bound.
    static std::shared_ptr<Bundle> Open(const Bytes& bytes, std::string name, Trust trust);

    const std::string& Name() const { return name_; }
    std::optional<Bytes> Read(const std::string& path) override;
    bool Allows(const ComponentType& type) const override;

    /// Whether the bundle holds that asset itself: "Doll0.prefab" or "Doll0" is a template, "cover.png" a
    /// picture.
    bool Contains(std::string_view assetName) const;
    /// The template, else the picture, of that name; null when the bundle holds neither.
    std::shared_ptr<Template> LoadTemplate(std::string_view assetName);
    TexturePtr LoadTexture(std::string_view assetName);
    /// The names of the templates that the bundle holds itself, for `LoadTemplate`.
    std::vector<std::string> TemplateNames() const;

    void DependOn(std::shared_ptr<Bundle> dependency) { dependencies_.push_back(std::move(dependency)); }

private:
    Bundle(std::string name, Trust trust) : name_(std::move(name)), trust_(trust) {}

    std::optional<Bytes> ReadOwn(const std::string& path) const;

    std::string name_;
    Trust trust_;
    std::map<std::string, Bytes, std::less<>> entries_;
    std::vector<std::shared_ptr<Bundle>> dependencies_;
};

using BundlePtr = std::shared_ptr<Bundle>;

/// The name of an asset without the suffix by which a bundle's maker may call it.
std::string AssetStem(std::string_view assetName);

}  // namespace engine
