#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/core/files.h"

// How the build packs content into bundles (docs/bundles.md).
namespace pack {

/// Entry names, such as "templates/Banner.xml", with their bytes.
using Entries = std::map<std::string, engine::Bytes>;

/// A zip of the entries.
engine::Bytes WriteBundle(const Entries& entries);
/// The manifest bundle "StreamingAssets", which holds the manifest alone.
engine::Bytes WriteManifestBundle(const engine::BundleManifest& manifest);
/// Every byte XOR-ed with `key`; doing it again restores the bytes.
void Scramble(engine::Bytes& bytes, std::uint8_t key);

}  // namespace pack
