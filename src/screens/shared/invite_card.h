#pragma once

#include <string>

#include "engine/core/callback.h"
#include "frame/prelude.h"

// The invite card: the share background, the player's avatar and name, and a QR code of the invite page,
// drawn offscreen into a picture file for the WeChat timeline.
namespace morvelle::InviteCard {

/// The player's nickname, or "游客" when it is blank.
std::string DisplayName();

/// Fills the card from the session and captures it at the screen's size. `onSaved` gets the file's path;
/// it is dropped with its owner.
void Capture(Callback<const std::string&> onSaved);

}  // namespace morvelle::InviteCard
