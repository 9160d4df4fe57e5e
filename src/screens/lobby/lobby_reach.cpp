#include "screens/lobby/lobby_reach.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "frame/ui_manager.h"

namespace morvelle::LobbyReach {
namespace {

// The lobby is reached through its actions, the same door that its templates use, so that these screens
// need not know its class.
bool Call(std::string_view actionName, const Action::ArgumentReader& argument) {
    UIViewBase* lobby = UIManager::Instance()->GetViewOfClass("UI_Home");
    if (!lobby) return false;
    const Action* action = lobby->GetType().FindAction(actionName);
    if (!action) {
        Log::Error("The lobby has no action {}", actionName);
        return false;
    }
    action->bind(argument)(*lobby, nullptr);
    return true;
}

}  // namespace

bool GoToDoll(int dollId) {
    return Call("GoToDoll", [dollId](const ValueType& type, void* value) {
        if (type.kind != ValueType::Kind::Int) throw std::invalid_argument("GoToDoll takes a machine id");
        *static_cast<int*>(value) = dollId;
    });
}

bool UpdateMailBox() {
    return Call("UpdateMailBox", {});
}

}  // namespace morvelle::LobbyReach
