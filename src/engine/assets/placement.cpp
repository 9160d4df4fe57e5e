/*
 * Reads the node attributes of a markup element and turns them into a node's name, activity, layer
 * and transform. ApplyNodeAttributes fetches the values through Reader, which parses them with the
 * element's source, and for a rectangle runs PlaceAxis once per axis. An attribute that is left
 * out sets its property to a default. Edges and sizes that contradict each other, or a layer out
 * of range, throw AssetError.
 */
#include "engine/assets/placement.h"

#include <algorithm>

#include "engine/assets/asset_source.h"
#include "engine/assets/value_text.h"
#include "engine/core/rect_transform.h"

namespace engine {
namespace {

// IsNodeAttribute answers from these two lists, while ApplyNodeAttributes and PlaceAxis read by
// literal names, so a new attribute has to go in both places.
constexpr std::string_view kCommonAttributes[] = {"name", "active", "layer", "rotation", "scale"};
constexpr std::string_view kRectAttributes[] = {"left",  "right",     "top",       "bottom",
                                                "x",     "y",         "width",     "height",
                                                "inset", "anchorMin", "anchorMax", "pivot"};

struct Reader {
    const Element& element;
    AssetSource& source;

    // An attribute with empty text counts as left out, so the caller's default applies.
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        const std::string* text = element.Find(name);
        return text && !text->empty() ? std::optional(ParseValue<T>(*text, source)) : std::nullopt;
    }
};

struct AxisNames {
    std::string_view nearEdge, farEdge, centre, size;
};
constexpr AxisNames kAxes[] = {{"left", "right", "x", "width"}, {"bottom", "top", "y", "height"}};

/// With a size, the rectangle hangs from the edge that is given, else from the centre. Without, it stretches.
void PlaceAxis(RectTransform& rect, int axis, const Reader& in) {
    const AxisNames& names = kAxes[axis];
    const auto nearEdge = in.Get<float>(names.nearEdge), farEdge = in.Get<float>(names.farEdge);
    const auto centre = in.Get<float>(names.centre), size = in.Get<float>(names.size);
    // A centre says nothing without a size, and a size leaves room for one position: left, right
    // and width together throw, and so does x alone.
    if (size ? nearEdge.has_value() + farEdge.has_value() + centre.has_value() > 1 : centre.has_value()) {
        throw AssetError(fmt::format("give {} with one of {}, {} and {}, or edges alone", names.size,
                                     names.nearEdge, names.farEdge, names.centre));
    }

    const float side = !size ? 0.5f : nearEdge ? 0 : farEdge ? 1 : 0.5f;
    rect.anchorMin[axis] = in.Get<Vec2>("anchorMin").value_or(Vec2(size ? side : 0))[axis];
    rect.anchorMax[axis] = in.Get<Vec2>("anchorMax").value_or(Vec2(size ? side : 1))[axis];
    rect.pivot[axis] = in.Get<Vec2>("pivot").value_or(Vec2(side))[axis];

    // The pivot never changes where the rectangle lies, only the point about which it turns and grows.
    const float inset = in.Get<float>("inset").value_or(0);
    // With right=10 and width=100, side is 1, low is -110, sizeDelta 100 and anchoredPosition -110
    // + 100 * 1 = -10. With left=10 and right=20, low is 10, sizeDelta -30 and anchoredPosition 10
    // - 30 * 0.5 = -5. `inset` stands in for a missing edge only where there is no size.
    const float low = !size || nearEdge ? nearEdge.value_or(inset)
                      : farEdge         ? -*farEdge - *size
                                        : centre.value_or(0) - *size / 2;
    rect.sizeDelta[axis] = size.value_or(-farEdge.value_or(inset) - low);
    rect.anchoredPosition[axis] = low + rect.sizeDelta[axis] * rect.pivot[axis];
}

}  // namespace

bool IsNodeAttribute(const Node& node, std::string_view name) {
    if (std::ranges::count(kCommonAttributes, name)) return true;
    return node.AsRect() ? std::ranges::count(kRectAttributes, name) : name == "position";
}

void ApplyNodeAttributes(Node& node, const Element& element, AssetSource& source) {
    const Reader in{element, source};
    node.name = in.Get<std::string>("name").value_or("");
    node.SetActive(in.Get<bool>("active").value_or(true));
    node.layer = in.Get<int>("layer").value_or(0);
    if (node.layer < 0 || node.layer > 31) throw AssetError("a layer is a number from 0 to 31");

    if (RectTransform* rect = node.AsRect()) {
        for (const int axis : {0, 1}) PlaceAxis(*rect, axis, in);
        node.localRotation = AngleAxis(in.Get<float>("rotation").value_or(0), {0, 0, 1});
        node.localScale = Vec3(in.Get<Vec2>("scale").value_or(Vec2(1)), 1);
    } else {
        node.SetLocalPosition(in.Get<Vec3>("position").value_or(Vec3(0)));
        node.localRotation = FromEuler(in.Get<Vec3>("rotation").value_or(Vec3(0)));
        node.localScale = in.Get<Vec3>("scale").value_or(Vec3(1));
    }
}

}  // namespace engine
