#pragma once

#include "engine/core/component.h"

namespace engine {

/// A copy of the subtree that hangs from nothing yet, so its fields can be set before any hook runs.
/// References that point inside the subtree follow the copy; those that point outside stay.
std::unique_ptr<Node> CopyTree(const Node& original);

/// Makes a copy the last child of `parent`. A copy of a hidden node is hidden.
inline Node& Instantiate(const Node& original, Node& parent) {
    return parent.Adopt(CopyTree(original));
}

/// Copies the node of a component, such as a row template, and returns the copy's component.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, Node& parent) {
    return *Instantiate(original.node(), parent).template Get<T>();
}

}  // namespace engine
