#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class RectTransform;

/// An object of the scene: a name, a transform, and the children and components that it owns.
/// A tree that hangs from no scene (a template, a copy being built) runs no hooks.
class Node : public Object {
public:
    explicit Node(std::string name = {});
    ~Node() override;

    std::string name;
    int layer = 0;  ///< For collisions and cameras.
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};

    // Hierarchy. Later siblings draw on top and are touched first.

    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Throws when there is no such child.
    Node& Child(int index) const { return *children_.at(index); }
    /// A snapshot, so the caller may move or destroy children while going through it.
    std::vector<Node*> Children() const;
    /// The node at a path of names such as "panel/title", active or not.
    Node* Find(std::string_view path) const;
    /// The nearest node of that name, this one included.
    Node* FindNearest(std::string_view wanted);
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const Node& ancestor) const;
    /// Calls `visit` on this node and all below it, parents first. The tree must keep its shape meanwhile.
    void Visit(const std::function<void(Node&)>& visit, bool includeInactive = true);

    /// Makes `child` the last child. Its hooks run before this returns if it becomes active in the scene.
    Node& Adopt(std::unique_ptr<Node> child);
    Node& AddChild(std::string childName) { return Adopt(std::make_unique<Node>(std::move(childName))); }
    /// Moves the node to the end of another parent's children, keeping its local values or its world pose.
    void SetParent(Node& parent, bool keepWorldPose = false);

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(parent_->ChildCount() - 1); }

    // Activity and lifetime

    void SetActive(bool active);
    bool IsActive() const { return active_; }
    bool IsActiveInScene() const { return activeInScene_; }

    /// Destroys the node at the end of the frame.
    void Destroy();
    /// Runs the destruction hooks and empties all handles now. Pointers stay valid until the frame ends.
    void DestroyNow();

    // Components

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component& Add(std::unique_ptr<Component> component);

    template <class T>
    T& Add() {
        return static_cast<T&>(Add(std::make_unique<T>()));
    }
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    /// On this node or its nearest ancestor that has one.
    template <class T>
    T* GetInParents() const {
        T* own = Get<T>();
        return own || !parent_ ? own : parent_->GetInParents<T>();
    }
    /// On this node and below, parents first.
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        Visit([&](Node& node) { node.Collect(found); }, includeInactive);
        return found;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) {
        const auto found = GetAllInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    // Transform

    virtual Vec3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    /// Moves along the node's own axes, in world units.
    void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    Mat4 LocalMatrix() const { return Compose(LocalPosition(), localRotation, localScale); }
    Mat4 WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const;
    Vec3 ToLocal(Vec3 worldPoint) const;

    virtual RectTransform* AsRect() { return nullptr; }
    const RectTransform* AsRect() const { return const_cast<Node*>(this)->AsRect(); }

    /// A node of the same kind, name and transform, without children or components.
    virtual std::unique_ptr<Node> CopyAlone() const;

protected:
    void CopyTo(Node& copy) const;

    Vec3 localPosition_{0};

private:
    friend class Engine;

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }
    std::unique_ptr<Node> Detach();
    void RefreshActivity();
    void MarkActivity(bool parentActive, std::vector<Component*>& affected);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInScene_ = false;
    bool dying_ = false;
};

}  // namespace engine
