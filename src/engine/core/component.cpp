/*
 * Keeps the table of component types by name and moves components through their life cycle. A type
 * takes over its base's fields and actions before it enters the table. `Sync` compares what the
 * node and `enabled` call for with `created_` and `running_`, and runs the hooks that are due;
 * `Retire` closes the cycle.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <map>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scheduler.h"

namespace engine {
namespace {

auto& Registry() {
    // A local static, because source files register their types during static initialisation, in
    // no fixed order among them: a global map might not be built yet.
    static std::map<std::string_view, const ComponentType*> types;
    return types;
}

}  // namespace

bool RegisterComponentType(const ComponentType& type) {
    // The first type of a name stays; a second is not entered and gives false.
    return Registry().emplace(type.name, &type).second;
}

ComponentType DeriveComponentType(const ComponentType& base, ComponentType own, ComponentMembers members) {
    own.fields = base.fields;
    own.fields.insert(own.fields.end(), members.fields.begin(), members.fields.end());
    own.actions = std::move(members.actions);
    // `FindAction` takes the first match, so a class's own action hides one of the same name in
    // its base.
    own.actions.insert(own.actions.end(), base.actions.begin(), base.actions.end());
    return own;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

const Action* ComponentType::FindAction(std::string_view actionName) const {
    const auto found = std::ranges::find(actions, actionName, &Action::name);
    return found == actions.end() ? nullptr : &*found;
}

const ComponentType& Component::Type() {
    using Self = Component;
    using Root = Object;
    static const ComponentType type{.name = "Component", FIELDS(enabled)};
    return type;
}

RectTransform& Component::rect() const {
    if (RectTransform* rect = node_->AsRect()) return *rect;
    throw std::logic_error(node_->name + " is not a UI rectangle");
}

void Component::SetEnabled(bool value) {
    enabled = value;
    Sync();
}

void Component::StartRoutine(Routine routine) {
    // Hiding ends routines for good, so one started on a hidden node would be lost without a trace: a caller
    // that meant it to run must start it on an owner that stays shown, or again when its node shows.
    if (!node_->IsActiveInScene())
        return Log::Fault("a routine of {} on {} is not started, for the node is hidden", GetType().name,
                          node_->name);
    Use<Scheduler>().Start(*this, std::move(routine));
}

void Component::Invoke(std::string_view action, float delay) {
    InvokeRepeating(action, delay, 0);
}

void Component::InvokeRepeating(std::string_view action, float delay, float interval) {
    const Action* found = GetType().FindAction(action);
    // Looked up now, so that a wrong name throws at the caller and not once the delay is over.
    if (!found) throw std::logic_error(fmt::format("{} has no action {}", GetType().name, action));
    Use<Scheduler>().Invoke(*this, *found, delay, interval);
}

void Component::CancelInvoke(std::string_view action) {
    Use<Scheduler>().CancelInvoke(*this, action);
}

void Component::Sync() {
    if (!node_->IsActiveInScene()) {
        // Hiding the node ends its routines; clearing `enabled` alone does not.
        StopAllRoutines();
    } else if (!std::exchange(created_, true)) {
        // `created_` is set before the hook runs, so a hook that leads back here cannot start
        // `OnCreate` twice.
        Guarded([this] { OnCreate(); });
    }
    // Asked again, because the creation hook may have hidden the node.
    const bool wanted = enabled && node_->IsActiveInScene();
    // Set before the hook as well: an `OnEnable` that calls `SetEnabled(false)` gets its
    // `OnDisable` at once, nested inside it.
    if (std::exchange(running_, wanted) == wanted) return;
    if (wanted) {
        Engine::Get().Schedule(*this);
    } else {
        Engine::Get().anyStopped_ = true;
    }
    Guarded([&] { wanted ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    if (std::exchange(created_, false)) Guarded([this] { OnDestroy(); });
}

}  // namespace engine
