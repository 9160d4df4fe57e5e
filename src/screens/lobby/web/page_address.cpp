/*
 * Fills the placeholders of a page address from the login session and the app's channel.
 */
#include "screens/lobby/web/page_address.h"

#include "engine/core/strings.h"
#include "engine/platform/web_address.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"

namespace morvelle {

std::string PageAddress(std::string address) {
    const DollServiceManager& session = *DollServiceManager::Instance();
    // Before login there is no id or name to insert, so those two placeholders stay in the address
    // as they are.
    if (session.loginResponse) {
        address = ReplaceAll(std::move(address), "{userid}", std::to_string(session.loggedUserId));
        address = ReplaceAll(std::move(address), "{username}", PercentEncode(session.loginResponse->name));
    }
    return ReplaceAll(std::move(address), "{channel}", DollService::Instance()->channel);
}

}  // namespace morvelle
