#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"

namespace engine {

/// A method that templates and delayed calls reach by name.
struct Action {
    using Call = std::function<void(Object& target, Component* sender)>;
    /// Fills the value that it is given from the argument's text.
    using ArgumentReader = std::function<void(const ValueType& type, void* value)>;

    std::string_view name;
    std::function<Call(const ArgumentReader&)> bind;
};

/// The hooks that run in every frame, as bits of `ComponentType::frameHooks`.
enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

/// The run-time description of a component class; describe.h shows how a class gives it.
struct ComponentType {
    std::string_view name;
    std::unique_ptr<Component> (*create)();  ///< Null for an abstract class.
    bool needsRect;
    /// The frame hooks that the class has its own of, as `DESCRIBE` finds them. The engine calls only those:
    /// most components, such as the renderers, have none, and a frame would go through all of them thrice.
    std::uint8_t frameHooks = 0;
    FieldTable fields;            ///< Inherited ones first.
    std::vector<Action> actions;  ///< Inherited ones last, so that the class's own are found first.

    const Action* FindAction(std::string_view actionName) const;
    static const ComponentType* Find(std::string_view name);
};

/// Behaviour or data attached to a node, which owns it.
///
/// The hooks run in this order: `OnCreate` when the node is first active in the scene, `OnEnable`, `OnStart`
/// before the first update, then the updates while it is enabled, `OnDisable`, and `OnDestroy` if it was
/// created.
class Component : public Object {
public:
    static constexpr bool kNeedsRect = false;
    static const ComponentType& Type();
    virtual const ComponentType& GetType() const { return Type(); }

    Node& node() const { return *node_; }
    /// The node as a UI rectangle. Throws when it is none.
    RectTransform& rect() const;

    template <class T>
    T* Get() const {
        return node_->Get<T>();
    }
    /// Shows or hides the whole node.
    void SetActive(bool active) const { node_->SetActive(active); }

    /// Switches this one component's hooks on or off.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled; }
    bool IsActiveAndEnabled() const { return running_; }

    /// Runs the routine up to its first wait. Hiding the node ends it for good; on a hidden node it never
    /// starts, and says so in the log as an error.
    void StartRoutine(Routine routine);
    void StopAllRoutines() { ++routineEpoch_; }

    /// Calls one of the class's actions later. Delayed calls go on while the node is hidden.
    void Invoke(std::string_view action, float delay);
    void InvokeRepeating(std::string_view action, float delay, float interval);
    void CancelInvoke(std::string_view action);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    /// After the routines and tweens of the frame, before layout.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class Node;
    friend class Scheduler;

    /// Runs the hooks that the present state of the node and of `enabled` calls for.
    void Sync();
    void Retire();

    Node* node_ = nullptr;
    bool enabled = true;
    bool created_ = false;
    bool started_ = false;
    bool running_ = false;    ///< Between `OnEnable` and `OnDisable`.
    bool scheduled_ = false;  ///< In the engine's lists of enabled components.
    int routineEpoch_ = 0;    ///< Routines started under an earlier value have been stopped.
};

}  // namespace engine

/// Opens the body of every component class; `DESCRIBE` in the class's source file completes it.
#define COMPONENT(Class, BaseClass)                           \
public:                                                       \
    using Base = BaseClass;                                   \
    static const ::engine::ComponentType& Type();             \
    const ::engine::ComponentType& GetType() const override { \
        return Type();                                        \
    }                                                         \
                                                              \
private:
