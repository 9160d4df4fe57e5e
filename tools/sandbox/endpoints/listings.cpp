/*
 * Answers read-only queries from the catalogue held by the world. The two doll lists walk the
 * catalogue's machines to choose ids, then fetch each entry through `world.Machine`; the other
 * handlers ignore their request and copy catalogue data into the response.
 */
#include "sandbox/endpoints/endpoints.h"

namespace morvelle::sandbox {
namespace {

void OnStartConfig(World& world, const StartConfigRequest&, StartConfigResponse& response) {
    response.startConfig = world.catalogue.startConfig;
    response.setting = world.catalogue.setting;
}

void OnDollList(World& world, const DollListRequest& request, DollListResponse& response) {
    // Paging comes before the filter, so a lookup of one doll cannot use the caller's page size:
    // its machine might lie on another page. It passes 0 as the size instead.
    for (const DollItem& machine :
         PageOf(world.catalogue.machines, request.page, request.dollId ? 0 : request.pageSize)) {
        if (request.dollId == 0 || request.dollId == machine.id)
            response.list.push_back(world.Machine(machine.id));
    }
}

void OnSeriesList(World& world, const SeriesListRequest&, SeriesListResponse& response) {
    response.list = world.catalogue.series;
}

// A series id that no machine carries gives an empty list, not an error.
void OnSeriesDollList(World& world, const SeriesDollListRequest& request, SeriesDollListResponse& response) {
    for (const DollItem& machine : world.catalogue.machines) {
        if (machine.dollConfig().seriesId == request.seriesId)
            response.list.push_back(world.Machine(machine.id));
    }
}

void OnActivity(World& world, const ActivityRequest&, ActivityResponse& response) {
    response.list = world.catalogue.activities;
}

void OnPromotion(World& world, const PromotionRequest&, PromotionResponse& response) {
    // The catalogue holds a single promotion but the answer takes a list, so it goes out as a list
    // of one.
    response.list = {world.catalogue.promotion};
}

void OnNotice(World& world, const NoticeRequest&, NoticeResponse& response) {
    response.list = world.catalogue.notices;
}

void OnMessage(World& world, const MessageRequest&, MessageResponse& response) {
    response.list = world.catalogue.messages;
}

void OnChargePoint(World& world, const ChargePointRequest&, ChargePointResponse& response) {
    response.list = world.catalogue.packs;
}

}  // namespace

void AddCatalogueEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnStartConfig, OnDollList, OnSeriesList, OnSeriesDollList, OnActivity, OnPromotion,
                  OnNotice, OnMessage, OnChargePoint);
}

}  // namespace morvelle::sandbox
