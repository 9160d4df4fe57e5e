/*
 * Builds one endpoint table by passing the same object through each area's registration function
 * in turn, and returns it filled.
 */
#include "sandbox/endpoints/endpoints.h"

namespace morvelle::sandbox {

Endpoints EveryEndpoint() {
    Endpoints endpoints;
    for (const auto add : {AddAccountEndpoints, AddRewardEndpoints, AddCatalogueEndpoints, AddPlayEndpoints,
                           AddHistoryEndpoints, AddPayEndpoints, AddDeliveryEndpoints, AddMailEndpoints})
        add(endpoints);
    return endpoints;
}

}  // namespace morvelle::sandbox
