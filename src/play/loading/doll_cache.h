#pragma once

#include "frame/game_manager.h"

// The heaps of the machines visited since the app started, so that a machine is shown again as it was left.
namespace morvelle {

constexpr int kMostCachedDollSets = 8;

/// The doll set of a machine kept from an earlier visit, or null.
Node* CachedDollSet(int machineId);

/// Keeps a new set. With more than eight kept, the one loaded first is destroyed, however recently its
/// machine was visited.
void KeepDollSet(GameManager& game, int machineId, Node& set);

/// Hides the machine's set and takes it off the machine's floor, keeping its dolls where they lie.
void PutAwayDollSet(GameManager& game, int machineId);

}  // namespace morvelle
