#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

// Fills reference fields at run time, for a component that no template wires:
//
//     class Badge : public Component, public AutoWired {
//         std::vector<MarkedField> MarkedFields() const override {
//             return {MARKED(icon), MARKED(count, .path = "bubble/count", .DisableComponentOnError = true)};
//         }
//         void OnCreate() override { CAExtensions::LoadComponents(*this); }
//     };
//
// A marked field must also be among the class's `FIELDS`.
namespace morvelle {

struct ComponentAttribute {
    /// Empty for the component's own node. With a leading "/" it starts at the top of the scene.
    std::string path;
    bool AddComponentIfMissing = false;
    /// On a failure, switches the component off and leaves its remaining fields alone.
    bool DisableComponentOnError = false;
};

struct MarkedField {
    std::string_view name;
    const ComponentType* type;
    ComponentAttribute attribute;
};

class AutoWired {
public:
    /// Asked once per class.
    virtual std::vector<MarkedField> MarkedFields() const = 0;

protected:
    ~AutoWired() = default;
};

namespace CAExtensions {

/// Goes through the marked fields in the order of their names. Failures are logged, never thrown.
void LoadComponents(Component& component);

}  // namespace CAExtensions
}  // namespace morvelle

#define MARKED(field, ...)                                                  \
    ::morvelle::MarkedField {                                               \
#field, &std::remove_pointer_t < decltype(field.Get())> ::Type(), { \
            __VA_ARGS__                                                     \
        }                                                                   \
    }
