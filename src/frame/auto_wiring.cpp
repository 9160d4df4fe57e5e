/*
 * Fills a component's marked reference fields from the live scene. LoadComponents gets the class's
 * list from MarkedFieldsOf, and for each entry a Loader finds the node, picks or adds the wanted
 * object there and points the field at it. Fields are filled one at a time, and a later failure
 * does not undo earlier ones.
 */
#include "frame/auto_wiring.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"

namespace morvelle::CAExtensions {
namespace {

// The list comes from the first instance of a class and serves all later ones, so MarkedFields
// must not depend on an instance's state. Map entries stay in place, so the returned reference
// survives if loading one component leads to loading another.
const std::vector<MarkedField>& MarkedFieldsOf(const Component& component) {
    static std::map<const ComponentType*, std::vector<MarkedField>> TypeMembers;
    const auto [entry, isNew] = TypeMembers.try_emplace(&component.GetType());
    std::vector<MarkedField>& marked = entry->second;
    if (const auto* wired = dynamic_cast<const AutoWired*>(&component); wired && isNew) {
        marked = wired->MarkedFields();
        // Drops fields marked as plain Component and those absent from the class's described
        // fields. Load relies on the latter when it dereferences FindField's result.
        std::erase_if(marked, [&](const MarkedField& field) {
            return field.type == &Component::Type() || !FindField(component.GetType().fields, field.name);
        });
        std::ranges::sort(marked, {}, &MarkedField::name);
    }
    return marked;
}

Node* FindTarget(Node& own, std::string_view path) {
    // "/hud/icon" is looked up from the scene as "hud/icon", "hud/icon" from the own node. Only
    // the scene lookup insists that the node be active.
    if (path.empty()) return &own;
    if (!path.starts_with('/')) return own.Find(path);
    Node* found = Engine::Get().Scene().Find(path.substr(1));
    return found && found->IsActiveInScene() ? found : nullptr;
}

/// One field of one component. Each operation tells whether the field ended up filled.
struct Loader {
    // The members below are initialised from these two, so `owner` and `marked` must stay declared
    // first.
    Component& owner;
    const MarkedField& marked;
    const std::string& path = marked.attribute.path;
    const std::string& ownerName = owner.node().name;
    std::string_view ownerClass = owner.GetType().name;
    std::string_view wanted = marked.type->name;

    bool Load() const {
        Node* target = FindTarget(owner.node(), path);
        if (!target) return ReportMissingNode();

        const Field& field = *FindField(owner.GetType().fields, marked.name);
        Object* found = field.type->pick(*target);
        // Adds only when the field asks for it and its type has a `create`; otherwise the miss is
        // reported.
        if (!found && marked.attribute.AddComponentIfMissing && marked.type->create) found = &AddTo(*target);
        if (!found) return ReportMissingComponent(*target);
        field.type->point(field.at(static_cast<Object*>(&owner)), found);
        return true;
    }

    Component& AddTo(Node& target) const {
        Log::Warning("Component Loader: Adding {} on {}{}", wanted, target.name,
                     path.empty() ? "" : " for " + ownerName);
        return target.Add(marked.type->create());
    }

    bool ReportMissingNode() const {
        if (marked.attribute.DisableComponentOnError) {
            Log::Error("Component Loader: Unable to find a node at {}, disabling {} on {}", path, ownerClass,
                       ownerName);
        } else {
            Log::Warning("Component Loader: Unable to find a node at {}", path);
        }
        return false;
    }

    bool ReportMissingComponent(const Node& target) const {
        if (marked.attribute.DisableComponentOnError) {
            Log::Error("Component Loader: Unable to load {}{}, disabling {} on {}", wanted,
                       path.empty() ? "" : " on " + target.name, ownerClass, ownerName);
        } else {
            Log::Warning("Component Loader: Unable to load {} on {}{}", wanted, target.name,
                         path.empty() ? "" : fmt::format(" for {}", ownerClass));
        }
        return false;
    }
};

}  // namespace

void LoadComponents(Component& component) {
    for (const MarkedField& marked : MarkedFieldsOf(component)) {
        // Names decide what a failure leaves unset: if "count" fails and disables the component,
        // "icon" is not tried, even when it was listed first. Without that flag the failure is
        // logged and the loop goes on.
        if (!Loader{component, marked}.Load() && marked.attribute.DisableComponentOnError)
            return component.SetEnabled(false);
    }
}

}  // namespace morvelle::CAExtensions
