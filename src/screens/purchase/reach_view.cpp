/*
 * Looks up a stacked view by class name and runs an action or clicks a button on it, reporting by
 * a bool whether the target was found.
 */
#include "screens/purchase/reach_view.h"

#include <string>

#include "engine/assets/asset_source.h"
#include "engine/assets/value_text.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "frame/ui_manager.h"

namespace morvelle {

bool RunOnView(std::string_view viewClass, std::string_view action, std::optional<int> argument) {
    UIViewBase* view = UIManager::Instance() ? UIManager::Instance()->GetViewOfClass(viewClass) : nullptr;
    if (!view) return false;
    const Action* found = view->GetType().FindAction(action);
    if (!found) {
        Log::Warning("{} has no action {}", viewClass, action);
        return false;
    }
    // The number travels as text and is parsed into whatever type the action's parameter has.
    const std::string text = argument ? std::to_string(*argument) : std::string();
    const auto call = found->bind([&](const ValueType& type, void* value) {
        if (argument) ParseValue(text, type, value, Resources());
    });
    Guarded([&] { call(*view, nullptr); });
    // True means that the action was found and called, not that it achieved anything.
    return true;
}

bool ClickOnView(std::string_view viewClass, std::string_view buttonName) {
    UIViewBase* view = UIManager::Instance() ? UIManager::Instance()->GetViewOfClass(viewClass) : nullptr;
    // A missing view, node or Button component all end in the same false.
    Node* found = view ? view->node().FindNearest(buttonName) : nullptr;
    Button* button = found ? found->Get<Button>() : nullptr;
    if (!button) return false;
    button->onClick.Raise();
    return true;
}

}  // namespace morvelle
