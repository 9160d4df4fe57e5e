#pragma once

#include "engine/assets/instantiate.h"

namespace engine {

class AssetSource;

/// A tree of nodes read from XML (docs/templates.md), kept outside the scene to be copied into it.
class Template {
public:
    /// The file "templates/<path>.xml". Throws `AssetError`, naming file and line, at the first mistake.
    static std::shared_ptr<Template> Load(AssetSource& source, std::string_view path);
    /// The same for a file of any name.
    static std::shared_ptr<Template> LoadFile(AssetSource& source, const std::string& file);

    explicit Template(std::unique_ptr<Node> root) : root_(std::move(root)) {}

    const Node& Root() const { return *root_; }
    Node& Instantiate(Node& parent) const { return engine::Instantiate(*root_, parent); }

private:
    std::unique_ptr<Node> root_;
};

using TemplatePtr = std::shared_ptr<Template>;

}  // namespace engine
