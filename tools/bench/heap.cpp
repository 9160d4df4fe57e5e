/*
 * Fills a parent node with copies of one doll, each put on a spot drawn from a randomly chosen
 * layout. Every choice comes from `Random()`, so adding or reordering a draw changes the heap that
 * a given random sequence yields.
 */
#include "bench/heap.h"

#include <fmt/format.h>

#include "engine/assets/asset_source.h"
#include "engine/core/random.h"
#include "play/crane/crane_helpers.h"

namespace morvelle::bench {
namespace {

constexpr int kLayouts = 10;
constexpr int kFewestDolls = 10, kMostDolls = 13;
/// The crane stands this far along x from the layouts' origin.
constexpr Vec3 kCraneOffset{1000, 0, 0};

void SetLayerRecursively(Node& root, int layer) {
    root.Visit([&](Node& node) { node.layer = layer; });
}

}  // namespace

std::vector<Node*> PlaceHeap(Node& parent, const Template& doll) {
    const auto layout =
        Template::Load(Resources(), fmt::format("Placeholders/Placeholders_T{}", Random().Int(0, kLayouts)));
    std::vector<const Node*> spots;
    for (int i = 0; i < layout->Root().ChildCount(); ++i) spots.push_back(&layout->Root().Child(i));
    // The upper bound is exclusive, as the index draw below relies on. With 20 spots the count is
    // 10 to 13; with 12 spots it is 10 or 11.
    const int count = Random().Int(kFewestDolls, std::min<int>(kMostDolls + 1, std::ssize(spots)));

    std::vector<Node*> dolls;
    for (int i = 0; i < count; ++i) {
        const int index = Random().Int(0, std::ssize(spots));
        const Node& spot = *spots[index];
        // A used spot leaves the list, so no two dolls start in the same place.
        spots.erase(spots.begin() + index);
        auto copy = CopyTree(doll.Root());
        copy->SetLocalPosition(spot.LocalPosition() + kCraneOffset);
        copy->localRotation = spot.localRotation;
        SetLayerRecursively(*copy, kDollLayer);
        copy->Add<IgnoreInnerCollisions>();
        dolls.push_back(&parent.Adopt(std::move(copy)));
    }
    return dolls;
}

}  // namespace morvelle::bench
