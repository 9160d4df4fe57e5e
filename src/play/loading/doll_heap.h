#pragma once

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/template.h"
#include "frame/prelude.h"
#include "server/records/catalogue.h"

// A machine's heap of dolls: its models from the machine's bundle, and the dolls placed on a spot layout.
namespace morvelle {

/// Undoes the scramble of a stored doll bundle in place. The scramble is its own inverse, so running this
/// twice gives back the stored bytes.
void SendData(Bytes& data);

void SetLayerRecursively(Node& root, int layer);

/// Descrambles a downloaded bundle and opens it. Throws `AssetError` when the bytes form no bundle.
BundlePtr OpenDollBundle(Bytes& data, std::string name);

/// One model for each entry of `dollType`, in order. A kind that is not below `length`, or that the bundle
/// lacks, is replaced by "Doll0". Throws `AssetError` when the bundle has no "Doll0" either.
std::vector<TemplatePtr> LoadModels(Bundle& bundle, const DollConfig& config);

/// Places 10 to 13 dolls, each drawn from `models`, on distinct spots of one of the ten layouts drawn at
/// random, in front of the crane at x 1000. Returns the dolls' roots, which `parent` holds.
std::vector<Node*> PlaceDolls(Node& parent, const std::vector<TemplatePtr>& models);

}  // namespace morvelle
