/*
 * Registers the card's fields; the includes complete types the header only forward-declares.
 */
#include "host/share_invite_page.h"

#include "engine/core/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace morvelle {

DESCRIBE(Share_InvitePage, FIELDS(Avatar, QRCode, Name))

}  // namespace morvelle
