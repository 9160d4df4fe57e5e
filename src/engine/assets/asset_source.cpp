#include "engine/assets/asset_source.h"

#include "engine/core/engine.h"

namespace engine {

Bytes AssetSource::Require(const std::string& path) {
    auto content = Read(path);
    if (!content) throw AssetError("there is no " + path);
    return std::move(*content);
}

std::shared_ptr<void> AssetSource::Remember(const Key& key,
                                            const std::function<std::shared_ptr<void>()>& make) {
    const auto [entry, isNew] = cache_.try_emplace(key);
    if (!isNew && !entry->second) throw AssetError(key.second + " refers to itself");
    try {
        if (isNew) entry->second = make();
    } catch (...) {
        cache_.erase(entry);
        throw;
    }
    return entry->second;
}

Package::Package() : folders{Engine::Get().config.packageDir} {}

std::optional<Bytes> Package::Read(const std::string& path) {
    if (!StaysInside(path)) return std::nullopt;
    for (const std::string& folder : folders) {
        if (auto content = ReadFile(folder + "/" + path)) return content;
    }
    return std::nullopt;
}

Package& Resources() {
    return Use<Package>();
}

}  // namespace engine
