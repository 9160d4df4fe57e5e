#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "engine/core/files.h"

namespace engine {

struct ComponentType;

struct AssetError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A tree of files from which assets are made: the package, or a bundle.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// Nothing when there is no such file.
    virtual std::optional<Bytes> Read(const std::string& path) = 0;
    /// Whether a template from here may carry that component.
    virtual bool Allows(const ComponentType&) const { return true; }

    /// Throws `AssetError` when there is no such file.
    Bytes Require(const std::string& path);

    /// The `T` that this source made for `key` before, else the one that `make` returns now.
    template <class T, class Make>
    std::shared_ptr<T> Cached(std::string_view key, Make make) {
        return std::static_pointer_cast<T>(Remember({typeid(T), std::string(key)}, make));
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::shared_ptr<void> Remember(const Key& key, const std::function<std::shared_ptr<void>()>& make);

    std::map<Key, std::shared_ptr<void>> cache_;
};

/// The files that ship with the app. No path leads out of it.
class Package : public AssetSource {
public:
    Package();
    std::optional<Bytes> Read(const std::string& path) override;

    /// Searched in order. It starts as the app's package folder alone.
    std::vector<std::string> folders;
};

Package& Resources();

}  // namespace engine
