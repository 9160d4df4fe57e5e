/*
 * Lays out a subtree in two complete walks, widths before heights, so a height may depend on any
 * width.
 */
#include "engine/ui/widget.h"

#include "engine/core/describe.h"

namespace engine {
namespace {

void Arrange(Node& node, int axis) {
    for (const auto& component : node.Components()) {
        auto* controller = dynamic_cast<LayoutController*>(component.get());
        if (controller && component->IsEnabled()) controller->Arrange(axis);
    }
    // A disabled controller does not stop the walk, but an inactive child takes its whole subtree
    // out.
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i).IsActive()) Arrange(node.Child(i), axis);
    }
}

}  // namespace

DESCRIBE(Widget)

void LayOut(Node& root) {
    Arrange(root, 0);
    Arrange(root, 1);
}

}  // namespace engine
