#pragma once

#include <string>
#include <vector>

namespace engine {

class AssetSource;

/// An element of a template after its includes, styles and theme values have been written out.
struct Element {
    struct Attribute {
        std::string name, value;
    };

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<Element> children;
    std::string place;  ///< "file:line"

    const std::string* Find(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// Size and depth are bounded, because a template may come out of a download.
Element ReadMarkup(AssetSource& source, const std::string& file);

}  // namespace engine
