/*
 * Keeps doll sets in the game manager, in a map by machine id. A list of the ids in load order
 * stands beside it and decides which set goes when a ninth comes in.
 */
#include "play/loading/doll_cache.h"

#include <algorithm>

namespace morvelle {

Node* CachedDollSet(int machineId) {
    const auto& caches = GameManager::Instance()->dollCaches;
    const auto found = caches.find(machineId);
    return found == caches.end() ? nullptr : found->second.Get();
}

void KeepDollSet(GameManager& game, int machineId, Node& set) {
    game.dollCaches[machineId] = &set;
    game.dollIdList.push_back(machineId);
    if (std::ssize(game.dollCaches) <= kMostCachedDollSets) return;
    const int oldest = game.dollIdList.front();
    game.dollIdList.erase(game.dollIdList.begin());
    // The handle may be empty by now; the map entry is erased all the same.
    if (Node* evicted = game.dollCaches[oldest].Get()) evicted->Destroy();
    game.dollCaches.erase(oldest);
}

void PutAwayDollSet(GameManager& game, int machineId) {
    Node* set = CachedDollSet(machineId);
    if (!set) return;
    set->SetActive(false);
    set->SetParent(game.node(), true);
}

}  // namespace morvelle
