#pragma once

#include "engine/assets/markup.h"
#include "engine/core/node.h"

namespace engine {

/// Whether the attribute belongs to the node rather than to a component on it.
bool IsNodeAttribute(const Node& node, std::string_view name);

/// Gives the node the name, activity and place that its element spells out.
void ApplyNodeAttributes(Node& node, const Element& element, AssetSource& source);

}  // namespace engine
