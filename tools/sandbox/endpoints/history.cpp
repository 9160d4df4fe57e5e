/*
 * Answers queries for a player's past catches and for coin and diamond bookings, within the
 * requested time span and newest first. Catches are filtered in memory after the query, while both
 * ledgers share one query that a flag splits. Paging comes last in either path.
 */
#include <set>

#include "sandbox/endpoints/endpoints.h"
#include "server/records/history.h"

namespace morvelle::sandbox {
namespace {

/// Newest first. With `showLast`, only the newest catch of each machine.
void OnCatchHistory(World& world, const CatchHistoryRequest& request, CatchHistoryResponse& response) {
    CaughtDolls dolls = world.db.Select<CaughtDolls::value_type>(
        "SELECT *, iso(at) AS date FROM catches WHERE player = ? AND at BETWEEN ? AND ? ORDER BY id DESC",
        {request.userId, request.begin, request.end});
    std::set<int> machinesSeen;
    // Relies on the descending ids: the first row met for a machine is its newest. The status test
    // runs first, so a row it drops does not use up its machine's single place.
    std::erase_if(dolls, [&](const auto& doll) {
        if (std::ranges::count(request.statusList, doll->status) == 0) return true;
        return request.showLast && !machinesSeen.insert(doll->dollId).second;
    });
    // Counted before paging and before the move, so it covers all matches and not one page.
    response.total = static_cast<int>(dolls.size());
    response.list = PageOf(std::move(dolls), request.page, request.pageSize);
    for (const auto& doll : response.list) {
        doll->active = std::ranges::count(world.catalogue.machines, doll->dollId, &DollItem::id) > 0;
        if (doll->active) doll->remain = world.Machine(doll->dollId).remain;
    }
}

// In SQL `type >= ?` yields 0 or 1, so comparing it with `diamonds` picks one side of
// kFirstDiamondReason. The numbering of the reasons thus decides which history shows a booking.
std::vector<ConsumeHistoryItem> Ledger(World& world, const auto& request, bool diamonds) {
    return PageOf(world.db.Select<ConsumeHistoryItem>(
                      "SELECT iso(at) AS date, type, delta, remain FROM ledger "
                      "WHERE player = ? AND at BETWEEN ? AND ? AND (type >= ?) = ? ORDER BY id DESC",
                      {request.userId, request.begin, request.end, kFirstDiamondReason, diamonds}),
                  request.page, request.pageSize);
}

void OnGoldHistory(World& world, const GoldHistoryRequest& request, GoldHistoryResponse& response) {
    response.list = Ledger(world, request, false);
}

void OnDiamondHistory(World& world, const DiamondHistoryRequest& request, DiamondHistoryResponse& response) {
    response.list = Ledger(world, request, true);
}

}  // namespace

void AddHistoryEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnCatchHistory, OnGoldHistory, OnDiamondHistory);
}

}  // namespace morvelle::sandbox
