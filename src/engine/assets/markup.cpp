/*
 * Turns a template file into a tree of elements with nothing left to resolve. `FileParser`
 * converts the XML of one file, and the result is cached as it was written. `Expander` works on
 * copies: it puts the named file in place of each Include, lets `Apply` fill in parameters,
 * attributes and children, and then resolves styles and theme values. An include must be complete
 * before the theme is applied, because its attributes may bring styles and theme values along.
 */
#include "engine/assets/markup.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/asset_source.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

// The parser holds one file to the bounds on depth and elements, and the expander holds the
// assembled tree to them again, since small files can include one another into a large one.
constexpr int kMostDepth = 48;
constexpr int kMostElements = 20'000;
constexpr size_t kMostValueLength = 16'384;
constexpr std::string_view kParameterPrefix = "param.";
constexpr const char* kThemeFile = "templates/theme.xml";

using Attributes = std::vector<Element::Attribute>;

// Keeps a reference to the file name, so it must not outlive that string. One parser serves one
// file.
class FileParser {
public:
    FileParser(const std::string& file, Bytes text) : file_(file), text_(std::move(text)) {}

    Element Parse() {
        pugi::xml_document document;
        // Naming the encoding keeps the library from guessing another and converting, so its
        // offsets are positions in `text_`, where the lines are counted.
        const auto result =
            document.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) throw AssetError(fmt::format("{}: {}", PlaceOf(result.offset), result.description()));
        return Convert(document.document_element(), 0);
    }

private:
    /// Offsets are asked for in rising order, so each line is counted once.
    std::string PlaceOf(ptrdiff_t offset) {
        // Goes on from where the last call stopped. An offset lower than an earlier one would get
        // the later line number.
        for (; counted_ < std::min<ptrdiff_t>(offset, text_.size()); ++counted_)
            line_ += text_[counted_] == '\n';
        return fmt::format("{}:{}", file_, line_);
    }

    Element Convert(pugi::xml_node xml, int depth) {
        // The place is taken before the children are converted, which keeps the offsets rising,
        // and `Fail` needs it for its message.
        Element element{.tag = xml.name(), .place = PlaceOf(xml.offset_debug())};
        if (depth > kMostDepth || ++elements_ > kMostElements) element.Fail("the template is too large");
        // The default parse options drop comments and blank text, so what arrives here without
        // being an element is mostly real text between tags.
        if (xml.type() != pugi::node_element) element.Fail("text belongs in an attribute");
        for (const auto attribute : xml.attributes())
            element.attributes.push_back({attribute.name(), attribute.value()});
        for (const auto child : xml.children()) element.children.push_back(Convert(child, depth + 1));
        return element;
    }

    const std::string& file_;
    Bytes text_;
    ptrdiff_t counted_ = 0;
    int line_ = 1;
    int elements_ = 0;
};

void Set(Element& element, const Element::Attribute& attribute) {
    std::erase_if(element.attributes, [&](const auto& known) { return known.name == attribute.name; });
    element.attributes.push_back(attribute);
}

// Removes the attribute so that it does not show up in the finished element. The value is copied
// first because `found` points into the list being changed. A missing attribute gives an empty
// text, the same as an empty one.
std::string Take(Element& element, std::string_view name) {
    const std::string* found = element.Find(name);
    std::string value = found ? *found : "";
    std::erase_if(element.attributes, [&](const auto& known) { return known.name == name; });
    return value;
}

// Parameters are applied in turn to the outcome of those before. With a = "{b}" followed by b =
// "x", "{a}" ends as "x"; in the other order it stays "{b}".
void Substitute(Element& element, const Attributes& parameters) {
    for (auto& attribute : element.attributes) {
        for (const auto& [name, value] : parameters) {
            // Bounds the growth before the replacement is made: the two lengths may multiply to
            // 1,048,576 at most, so 1,000 by 1,000 passes and 2,000 by 600 fails, whether or not
            // the placeholder occurs.
            if (attribute.value.size() * value.size() > kMostValueLength * 64)
                element.Fail("a value is too long");
            attribute.value = ReplaceAll(std::move(attribute.value), "{" + name + "}", value);
        }
    }
    for (Element& child : element.children) Substitute(child, parameters);
}

// Finds the first marked element, parents before children, and removes its mark. The pointer leads
// into the tree and holds until the lists above it change.
Element* TakeSlot(Element& element) {
    if (Take(element, "slot") == "true") return &element;
    for (Element& child : element.children) {
        if (Element* slot = TakeSlot(child)) return slot;
    }
    return nullptr;
}

/// Fills in the piece's parameters; the include's other attributes and its children go to the piece itself.
void Apply(Element include, Element& piece) {
    Attributes parameters;
    // Walks a copy, because `Take` removes entries from the piece's own list. With
    // param.title="None" in the piece and title="Shop" on the include, "{title}" becomes "Shop",
    // and title is not passed on as an attribute.
    for (const auto& [name, fallback] : Attributes(piece.attributes)) {
        if (!name.starts_with(kParameterPrefix)) continue;
        const std::string parameter = name.substr(kParameterPrefix.size());
        parameters.push_back({parameter, include.Find(parameter) ? Take(include, parameter) : fallback});
        Take(piece, name);
    }
    // Comes before the include's attributes and children are added, so braces in those are not
    // filled with this piece's parameters.
    Substitute(piece, parameters);
    for (const auto& attribute : include.attributes) Set(piece, attribute);
    // The piece's own includes are not expanded yet, so a slot inside them is not seen. An Include
    // marked as the slot takes the children and hands them on when its own turn comes. Without a
    // slot they go to the end of the root.
    Element* slot = TakeSlot(piece);
    for (Element& child : include.children) (slot ? slot : &piece)->children.push_back(std::move(child));
}

class Expander {
public:
    explicit Expander(AssetSource& source) : source_(source) {}

    // Copies the cached tree, which other templates share. Applying an empty include gives the
    // root's parameters their fallbacks and removes their declarations.
    Element Read(const std::string& file) {
        Element root = Parsed(file);
        Apply({}, root);
        Expand(root, 0);
        return root;
    }

private:
    const Element& Parsed(const std::string& file) {
        return *source_.Cached<Element>(
            file, [&] { return std::make_shared<Element>(FileParser(file, source_.Require(file)).Parse()); });
    }

    /// The theme's <Value> or <Style> of that name.
    const Element& Themed(const Element& user, std::string_view tag, std::string_view name) {
        for (const Element& entry : Parsed(kThemeFile).children) {
            if (entry.tag == tag && entry.Find("name") && *entry.Find("name") == name) return entry;
        }
        user.Fail(fmt::format("the theme has no {} named {}", tag, name));
    }

    void Expand(Element& element, int depth) {
        if (depth > kMostDepth || ++elements_ > kMostElements) element.Fail("the template is too large");
        if (element.tag == "Include") {
            Include(element);
            // The new root may be an Include itself, so it is expanded again. The added depth ends
            // a file that includes itself.
            return Expand(element, depth + 1);
        }
        ApplyTheme(element);
        for (Element& child : element.children) Expand(child, depth + 1);
    }

    void Include(Element& element) {
        Element piece;
        try {
            piece = Parsed(fmt::format("templates/{}.xml", Take(element, "src")));
        } catch (const AssetError& error) {
            // A missing or damaged piece is reported at the place of the include that asked for
            // it.
            element.Fail(error.what());
        }
        // Built before `element` is moved from, so a message from the piece's root names both the
        // include and the piece.
        piece.place = fmt::format("{}: {}", element.place, piece.place);
        Apply(std::move(element), piece);
        element = std::move(piece);
    }

    void ApplyTheme(Element& element) {
        const std::string styles = Take(element, "style");
        for (const std::string_view style : Split(styles)) {
            for (const auto& attribute : Themed(element, "Style", style).attributes) {
                // The element's own attributes win over a style's, and an earlier style over a
                // later one: with style="big red", a size in both comes from big. The style's name
                // is skipped, or it would become the element's.
                if (attribute.name != "name" && !element.Find(attribute.name))
                    element.attributes.push_back(attribute);
            }
        }
        // Runs after the styles, whose attributes may hold theme values too. The outcome is not
        // looked up again, so a theme value cannot refer to another.
        for (auto& [name, value] : element.attributes) {
            if (!value.starts_with('$')) continue;
            const std::string* themed = Themed(element, "Value", value.substr(1)).Find("is");
            value = themed ? *themed : "";
        }
    }

    AssetSource& source_;
    int elements_ = 0;
};

}  // namespace

// The pointer leads into `attributes` and holds only until that list changes.
const std::string* Element::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

void Element::Fail(std::string_view problem) const {
    throw AssetError(fmt::format("{}: {}", place, problem));
}

// A fresh expander for each call starts the element count at zero.
Element ReadMarkup(AssetSource& source, const std::string& file) {
    return Expander(source).Read(file);
}

}  // namespace engine
