#include "engine/assets/bundles/bundle.h"

#include <zip.h>

#include <algorithm>
#include <set>

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

/// What a downloaded bundle may build: shapes, their looks, and their bodies.
const std::set<std::string_view> kDownloadable = {"MeshFilter",      "MeshRenderer", "Material",
                                                  "Rigidbody",       "Collider",     "SphereCollider",
                                                  "CapsuleCollider", "BoxCollider",  "PhysicsMaterial"};

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::unique_ptr<zip_t, ZipCloser> OpenArchive(const Bytes& bytes, const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        if (source) zip_source_free(source);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw AssetError(fmt::format("{} is no bundle: {}", name, why));
    }
    zip_error_fini(&error);
    return std::unique_ptr<zip_t, ZipCloser>(archive);
}

bool IsSafeEntryName(std::string_view entry) {
    return !entry.empty() && StaysInside(entry) && entry.front() != '/' &&
           std::ranges::count(entry, '/') <= Bundle::kMostDepth;
}

Bytes ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size, const std::string& name) {
    Bytes content(size, '\0');
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    const zip_int64_t read = file ? zip_fread(file, content.data(), size) : -1;
    if (file) zip_fclose(file);
    if (read != static_cast<zip_int64_t>(size)) throw AssetError(name + " is damaged");
    return content;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string AssetStem(std::string_view assetName) {
    for (const std::string_view suffix : {".prefab", ".png", ".jpg", ".xml"}) {
        if (EndsWith(assetName, suffix))
            return std::string(assetName.substr(0, assetName.size() - suffix.size()));
    }
    return std::string(assetName);
}

BundlePtr Bundle::Open(const Bytes& bytes, std::string name, Trust trust) {
    BundlePtr bundle(new Bundle(std::move(name), trust));
    const auto archive = OpenArchive(bytes, bundle->name_);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > kMostEntries) throw AssetError(bundle->name_ + " holds too many entries");

    size_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0)
            throw AssetError(bundle->name_ + " is damaged");
        const std::string entry = stat.name;
        if (EndsWith(entry, "/")) continue;  // a folder
        if (!IsSafeEntryName(entry))
            throw AssetError(fmt::format("{} holds an entry outside itself: {}", bundle->name_, entry));
        total += stat.size;
        if (total > kMostBytes) throw AssetError(bundle->name_ + " unpacks too large");
        bundle->entries_.emplace(entry, ReadEntry(archive.get(), index, stat.size, bundle->name_));
    }
    return bundle;
}

std::optional<Bytes> Bundle::ReadOwn(const std::string& path) const {
    const auto entry = entries_.find(path);
    if (entry == entries_.end()) return std::nullopt;
    return entry->second;
}

std::optional<Bytes> Bundle::Read(const std::string& path) {
    if (auto own = ReadOwn(path)) return own;
    for (const auto& dependency : dependencies_) {
        if (auto found = dependency->Read(path)) return found;
    }
    return std::nullopt;
}

bool Bundle::Allows(const ComponentType& type) const {
    return trust_ == Trust::Package || kDownloadable.contains(type.name);
}

bool Bundle::Contains(std::string_view assetName) const {
    const std::string stem = AssetStem(assetName);
    return entries_.contains("templates/" + stem + ".xml") || entries_.contains("art/" + stem + ".png");
}

std::shared_ptr<Template> Bundle::LoadTemplate(std::string_view assetName) {
    const std::string stem = AssetStem(assetName);
    if (!entries_.contains("templates/" + stem + ".xml")) return nullptr;
    return Template::Load(*this, stem);
}

std::vector<std::string> Bundle::TemplateNames() const {
    constexpr std::string_view kFolder = "templates/", kSuffix = ".xml";
    std::vector<std::string> names;
    for (const auto& [path, bytes] : entries_) {
        if (path.starts_with(kFolder) && EndsWith(path, kSuffix))
            names.push_back(path.substr(kFolder.size(), path.size() - kFolder.size() - kSuffix.size()));
    }
    return names;
}

TexturePtr Bundle::LoadTexture(std::string_view assetName) {
    const std::string stem = AssetStem(assetName);
    if (!entries_.contains("art/" + stem + ".png")) return nullptr;
    return Texture::Load(*this, stem);
}

}  // namespace engine
