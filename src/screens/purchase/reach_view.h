#pragma once

#include <optional>
#include <string_view>

// The purchase screens report to screens that they do not know: the lobby and the delivery request. They find
// the view by its class name and run one of its actions, so that neither side includes the other.
namespace morvelle {

/// Runs the action of the lowest stacked view of class `viewClass`, with `argument` for an action that takes
/// one. False when there is no such view or no such action.
bool RunOnView(std::string_view viewClass, std::string_view action, std::optional<int> argument = {});

/// Clicks the button named `buttonName` in the lowest stacked view of class `viewClass`, as a tap would.
/// False when there is no such view or button.
bool ClickOnView(std::string_view viewClass, std::string_view buttonName);

}  // namespace morvelle
