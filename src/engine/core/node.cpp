/*
 * Implements the scene tree: each node owns its children and components, while the link to the
 * parent is a plain pointer. World poses are worked out on request by climbing through the
 * parents. Changes of parent, activity or lifetime all pass through RefreshActivity, which
 * recomputes who is active in the scene before components are told. Destruction runs in stages,
 * and an attached node ends up in the engine's graveyard rather than being freed on the spot.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"

namespace engine {

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() = default;

std::vector<Node*> Node::Children() const {
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child.get());
    return children;
}

Node* Node::Find(std::string_view path) const {
    auto* node = const_cast<Node*>(this);
    for (const std::string_view step : Split(path, "/")) {
        // The first child of that name wins and there is no turning back: of two children "a",
        // only the first is searched for "a/b".
        const auto found = std::ranges::find(node->children_, step, &Node::name);
        if (found == node->children_.end()) return nullptr;
        node = found->get();
    }
    return node;
}

Node* Node::FindNearest(std::string_view wanted) {
    std::vector<Node*> queue{this};
    // Breadth first, so a shallow match beats a deeper one. The queue grows during the loop, which
    // is why it goes by index: push_back may invalidate iterators.
    for (size_t i = 0; i < queue.size(); ++i) {
        const Node& node = *queue[i];
        if (node.name == wanted) return queue[i];
        for (const auto& child : node.children_) queue.push_back(child.get());
    }
    return nullptr;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

void Node::Visit(const std::function<void(Node&)>& visit, bool includeInactive) {
    visit(*this);
    for (const auto& child : children_) {
        // Tests the child's own flag, not its state in the scene, so this also works in a detached
        // tree. The starting node is visited even if it is inactive.
        if (includeInactive || child->active_) child->Visit(visit, includeInactive);
    }
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
    Node& adopted = *children_.emplace_back(std::move(child));
    adopted.parent_ = this;
    adopted.RefreshActivity();
    return adopted;
}

void Node::SetParent(Node& parent, bool keepWorldPose) {
    // A node without a parent is not owned by a node it could be taken from, and one moved under
    // itself or a descendant would form a cycle of owners.
    if (!parent_ || parent.IsWithin(*this))
        throw std::logic_error(name + " cannot move under " + parent.name);
    // Read before the move, because afterwards the same calls would go through the new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    auto self = Detach();
    parent.children_.push_back(std::move(self));
    parent_ = &parent;
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
    }
    RefreshActivity();
}

// Needs a parent. The pointer is moved out of its slot before the slot is erased, so the node
// survives. Activity is left as it was: the caller has to attach the node again or refresh it.
std::unique_ptr<Node> Node::Detach() {
    const auto place = parent_->children_.begin() + SiblingIndex();
    auto self = std::move(*place);
    std::exchange(parent_, nullptr)->children_.erase(place);
    return self;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    return std::ranges::find(parent_->children_, this, &std::unique_ptr<Node>::get) -
           parent_->children_.begin();
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    // Kept here because Detach clears parent_.
    Node* parent = parent_;
    auto self = Detach();
    // The node is already out of the list, so the count is one lower: with three siblings the
    // clamp allows 0 to 2, and 2 puts it last.
    parent->children_.insert(parent->children_.begin() + std::clamp(index, 0, parent->ChildCount()),
                             std::move(self));
    parent_ = parent;
}

void Node::SetActive(bool active) {
    if (std::exchange(active_, active) != active) RefreshActivity();
}

// The whole subtree changes state first and only then hears of it, since a hook may reshape the tree.
void Node::RefreshActivity() {
    std::vector<Component*> affected;
    MarkActivity(parent_ && parent_->activeInScene_, affected);
    for (Component* component : affected) component->Sync();
}

void Node::MarkActivity(bool parentActive, std::vector<Component*>& affected) {
    // A node without a parent gets false here, which keeps detached trees inactive.
    const bool active = parentActive && active_ && !dying_;
    // An unchanged node ends the descent, since everything below depends on it: a switched-off
    // panel stays off whatever its parent does, and its children need no visit.
    if (std::exchange(activeInScene_, active) == active) return;
    for (const auto& component : components_) affected.push_back(component.get());
    for (const auto& child : children_) child->MarkActivity(active, affected);
}

void Node::Destroy() {
    Engine::Get().doomed_.emplace_back(this);
}

void Node::DestroyNow() {
    // The flag is set before any hook runs, so a hook that destroys the same node again returns
    // here.
    if (IsDestroyed() || std::exchange(dying_, true)) return;
    // With dying_ set this turns the whole subtree inactive, so components are synced to that
    // state before they retire.
    RefreshActivity();
    for (Component* component : GetAllInChildren<Component>(true)) component->Retire();
    // Expiry waits until every component has retired, so handles within the subtree still work
    // during those calls.
    Visit([](Node& node) {
        for (const auto& component : node.components_) component->Expire();
        node.Expire();
    });
    // Passes ownership to the engine. A node without a parent stays with whoever holds it.
    if (parent_) Engine::Get().graveyard_.push_back(Detach());
}

Component& Node::Add(std::unique_ptr<Component> component) {
    Component& added = *components_.emplace_back(std::move(component));
    // Must come before Sync, so that the component already knows its node.
    added.node_ = this;
    added.Sync();
    return added;
}

Vec3 Node::Position() const {
    return parent_ ? parent_->ToWorld(LocalPosition()) : LocalPosition();
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

Quat Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Node::SetRotation(Quat rotation) {
    // The conjugate undoes a rotation only for unit quaternions, and normalizing keeps rounding
    // errors from building up over repeated turns.
    localRotation = glm::normalize(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // Turns the offset from the point: about the origin, 90 degrees around y takes (1, 0, 0) to
    // (0, 0, -1). The same turn then goes in front of the rotation, as its axis is in world space.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

Mat4 Node::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Node::ToWorld(Vec3 localPoint) const {
    const Vec3 inParent = LocalPosition() + localRotation * (localScale * localPoint);
    return parent_ ? parent_->ToWorld(inParent) : inParent;
}

Vec3 Node::ToLocal(Vec3 worldPoint) const {
    const Vec3 inParent = parent_ ? parent_->ToLocal(worldPoint) : worldPoint;
    // Undoes ToWorld in reverse order, starting at the root: with position (10, 0, 0), no rotation
    // and scale 2, the point (14, 0, 0) becomes (2, 0, 0).
    return glm::conjugate(localRotation) * (inParent - LocalPosition()) / localScale;
}

std::unique_ptr<Node> Node::CopyAlone() const {
    auto copy = std::make_unique<Node>();
    CopyTo(*copy);
    return copy;
}

// Parent and activity in the scene are left out, so a copy starts detached and inactive there.
void Node::CopyTo(Node& copy) const {
    copy.name = name;
    copy.layer = layer;
    copy.active_ = active_;
    copy.localPosition_ = localPosition_;
    copy.localRotation = localRotation;
    copy.localScale = localScale;
}

}  // namespace engine
