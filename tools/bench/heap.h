#pragma once

#include "engine/assets/template.h"
#include "frame/prelude.h"

namespace morvelle::bench {

/// Places 10 to 13 dolls on the spots of a layout drawn at random, as a machine's heap is placed.
/// Returns the dolls' roots.
std::vector<Node*> PlaceHeap(Node& parent, const Template& doll);

}  // namespace morvelle::bench
