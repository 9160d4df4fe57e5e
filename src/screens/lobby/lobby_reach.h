#pragma once

#include "frame/prelude.h"

// What the screens of the lobby's menus ask of the lobby itself, which they find on the view stack.
namespace morvelle::LobbyReach {

/// Opens the crane screen of that machine. False when the lobby is not open.
bool GoToDoll(int dollId);
/// Reloads the mail list and the unread badge. False when the lobby is not open.
bool UpdateMailBox();

}  // namespace morvelle::LobbyReach
