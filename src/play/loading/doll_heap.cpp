/*
 * Turns a stored bundle into dolls lying in a machine. OpenDollBundle descrambles the bytes and
 * opens them, LoadModels takes the templates out of the bundle, and PlaceDolls copies templates
 * onto spots of a random layout.
 */
#include "play/loading/doll_heap.h"

#include <fmt/format.h>

#include "app/build_settings.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/instantiate.h"
#include "engine/core/random.h"
#include "play/crane/crane_helpers.h"

namespace morvelle {
namespace {

constexpr int kLayouts = 10;
constexpr int kFewestDolls = 10, kMostDolls = 13;
/// The crane stands this far along x from the layouts' origin.
constexpr Vec3 kCraneOffset{1000, 0, 0};

std::string ModelName(int kind) {
    return fmt::format("Doll{}.prefab", kind);
}

}  // namespace

void SendData(Bytes& data) {
    const std::uint8_t key = Settings().scrambleByte;
    for (auto& byte : data) byte ^= key;
}

void SetLayerRecursively(Node& root, int layer) {
    root.Visit([layer](Node& node) { node.layer = layer; });
}

BundlePtr OpenDollBundle(Bytes& data, std::string name) {
    // This changes the caller's buffer. Passing the same buffer in again would scramble it once
    // more before the bundle is opened.
    SendData(data);
    return Bundle::Open(data, std::move(name), Bundle::Trust::Downloaded);
}

std::vector<TemplatePtr> LoadModels(Bundle& bundle, const DollConfig& config) {
    std::vector<TemplatePtr> models;
    // Repeated kinds stay repeated, and PlaceDolls draws evenly from the list, so they weigh the
    // draw: with 0, 0 and 3 on offer, Doll0 comes up two times in three.
    for (const int kind : config.dollType) {
        const bool offered = kind >= 0 && kind < config.length && bundle.Contains(ModelName(kind));
        TemplatePtr model = bundle.LoadTemplate(ModelName(offered ? kind : 0));
        if (!model) throw AssetError(bundle.Name() + " holds no Doll0");
        models.push_back(std::move(model));
    }
    return models;
}

std::vector<Node*> PlaceDolls(Node& parent, const std::vector<TemplatePtr>& models) {
    const auto layout =
        Template::Load(Resources(), fmt::format("Placeholders/Placeholders_T{}", Random().Int(0, kLayouts)));
    // The spots point into the layout's tree, so the layout has to stay loaded until the loop
    // below is done.
    std::vector<const Node*> spots;
    spots.reserve(layout->Root().ChildCount());
    for (int i = 0; i < layout->Root().ChildCount(); ++i) spots.push_back(&layout->Root().Child(i));
    // The upper bound is exclusive: 14 or more spots give 10 to 13 dolls, 12 spots give 10 or 11.
    const int count = Random().Int(kFewestDolls, std::min<int>(kMostDolls + 1, std::ssize(spots)));

    std::vector<Node*> dolls;
    for (int i = 0; i < count && !spots.empty(); ++i) {
        const int index = Random().Int(0, std::ssize(spots));
        const Node& spot = *spots[index];
        // Taking the spot off the list keeps two dolls from landing on the same one.
        spots.erase(spots.begin() + index);
        // Needs at least one model, since the index is drawn from the list's size.
        const Template& model = *models[Random().Int(0, std::ssize(models))];
        auto copy = CopyTree(model.Root());
        copy->SetLocalPosition(spot.LocalPosition() + kCraneOffset);
        copy->localRotation = spot.localRotation;
        SetLayerRecursively(*copy, kDollLayer);
        copy->Add<IgnoreInnerCollisions>();
        dolls.push_back(&parent.Adopt(std::move(copy)));
    }
    return dolls;
}

}  // namespace morvelle
