/*
 * Finds the node under a pointer and turns presses, moves, releases and wheel turns into calls on
 * the handlers of that node or its ancestors. Press records the touched node and the pressed one;
 * Move may later hand the touch over to a drag, which ends the press; Release ends whichever is
 * running and decides whether it was a click. Hit testing goes from the last canvas and the last
 * child backwards, so what comes later wins.
 */
#include "engine/ui/pointer_router.h"

#include <ranges>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

/// How far a finger may wander and still click, as a share of the screen's width.
constexpr float kDragThreshold = 0.015f;

// A null node gives an empty list, so callers may pass handles that hold nothing.
template <class Handler>
std::vector<Handler*> HandlersOf(const Node* node) {
    std::vector<Handler*> handlers;
    if (!node) return handlers;
    for (const auto& component : node->Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
    }
    return handlers;
}

/// The nearest node at or above `node` with a handler that accepts.
template <class Handler, class Accepts>
Node* Nearest(Node* node, Accepts accepts) {
    // `accepts` runs on handler after handler on the way up until one returns true, so its side
    // effects also reach those that refuse.
    for (; node; node = node->Parent()) {
        for (Handler* handler : HandlersOf<Handler>(node)) {
            if (accepts(*handler)) return node;
        }
    }
    return nullptr;
}

template <class Handler>
void Tell(const Node* node, void (Handler::*hook)(const Pointer&), const Pointer& pointer) {
    for (Handler* handler : HandlersOf<Handler>(node)) Guarded([&] { (handler->*hook)(pointer); });
}

bool TakesTouches(const Node& node) {
    for (const Graphic* graphic : HandlersOf<Graphic>(&node)) {
        if (graphic->raycastTarget) return true;
    }
    return !HandlersOf<PressHandler>(&node).empty() || !HandlersOf<DragHandler>(&node).empty();
}

/// Whether the node lies within no group that has stopped taking touches.
bool Interactable(const Node* node) {
    for (; node; node = node->Parent()) {
        if (const auto* group = node->Get<CanvasGroup>(); group && !group->interactable) return false;
    }
    return true;
}

Node* Hit(Node& node, Vec2 position) {
    const RectTransform* rect = node.AsRect();
    if (!rect || !node.IsActive()) return nullptr;
    if (const auto* group = node.Get<CanvasGroup>(); group && !group->blocksRaycasts) return nullptr;
    const bool inside = rect->LocalBox().Contains(node.ToLocal({position, 0}));
    // A mask cuts off its children. Without one, a child that sticks out of its parent can still
    // be hit there.
    if (!inside && !HandlersOf<Mask>(&node).empty()) return nullptr;

    for (int i = node.ChildCount() - 1; i >= 0; --i) {
        if (Node* hit = Hit(node.Child(i), position)) return hit;
    }
    // The node itself comes last, after its children had their chance.
    return inside && TakesTouches(node) ? &node : nullptr;
}

}  // namespace

Node* HitTest(Vec2 position) {
    const auto canvases = Canvas::OnScreen();
    // Topmost first. Reverse iterators rather than a reversed view, which not every compiler of ours takes.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Node* hit = Hit((*canvas)->node(), position)) return hit;
    }
    return nullptr;
}

void PointerRouter::Press(Vec2 position) {
    pointer_ = {position, position};
    touched_ = HitTest(position);
    // What a group that takes no touches holds keeps the touch, and does nothing with it.
    if (!Interactable(touched_)) touched_ = nullptr;
    // A caught touch presses nothing and so cannot end in a click, but `touched_` stays set and a
    // drag can still begin.
    if (Nearest<DragHandler>(touched_, [](DragHandler& handler) { return handler.CatchesTouch(); })) return;
    pressed_ = Nearest<PressHandler>(touched_, [](PressHandler&) { return true; });
    Tell(pressed_, &PressHandler::OnPointerDown, pointer_);
}

void PointerRouter::Move(Vec2 position) {
    pointer_.delta = position - std::exchange(pointer_.position, position);
    // A drag that begins here also gets its first OnDrag in this same call, with the delta of this
    // move alone.
    if (touched_ && !dragged_) TryBeginDrag();
    Tell(dragged_, &DragHandler::OnDrag, pointer_);
}

void PointerRouter::TryBeginDrag() {
    const Vec2 travelled = pointer_.position - pointer_.pressPosition;
    // On a screen 1080 wide the finger must travel 16.2. Each later move tries again, measured
    // from the press position.
    if (glm::length(travelled) < kDragThreshold * Engine::Get().screenSize.x) return;
    for (const PressHandler* handler : HandlersOf<PressHandler>(pressed_)) {
        if (handler->HoldsPointer()) return;
    }
    // When nobody wants the drag the press stays alive, and the release may still click.
    dragged_ =
        Nearest<DragHandler>(touched_, [&](DragHandler& handler) { return handler.WantsDrag(travelled); });
    if (!dragged_) return;
    // The press ends before the drag starts. With `pressed_` emptied, Release has nothing left to
    // click.
    Tell(std::exchange(pressed_, {}), &PressHandler::OnPointerUp, pointer_);
    Tell(dragged_, &DragHandler::OnBeginDrag, pointer_);
}

void PointerRouter::Release(Vec2 position) {
    pointer_.position = position;
    touched_ = nullptr;
    Tell(std::exchange(dragged_, {}), &DragHandler::OnEndDrag, pointer_);

    const Handle<Node> pressed = std::exchange(pressed_, {});
    Tell(pressed, &PressHandler::OnPointerUp, pointer_);
    const Node* under = HitTest(position);
    // A click needs the release to land on the pressed node or inside it. The group is asked
    // again, since it may have stopped taking touches since the press.
    if (pressed && under && under->IsWithin(*pressed) && Interactable(pressed))
        Tell(pressed, &PressHandler::OnClick, pointer_);
}

void PointerRouter::Scroll(Vec2 position, Vec2 notches) {
    Node* under = HitTest(position);
    if (!Interactable(under)) return;
    // A handler that returns false, such as a scroll view at its end, passes the wheel on to those
    // above it.
    Nearest<WheelHandler>(under, [&](WheelHandler& handler) { return handler.OnWheel(notches); });
}

}  // namespace engine
