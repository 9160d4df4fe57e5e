#pragma once

#include <unordered_map>

#include "engine/render/pixel_rect.h"
#include "engine/ui/paint/draw_list.h"

// A render target that a pass drew again in part, as a camera draws only what moved, needs to be shown again
// only where those pixels are shown, however large the picture of it on the screen.
namespace engine::gl {

/// Which pixels of a render target a pass drew again, from its lower left, between two of its stamps.
struct DrawnPart {
    std::uint64_t from = 0, to = 0;
    std::vector<PixelRect> pixels;
};
using DrawnParts = std::unordered_map<const Texture*, DrawnPart>;

/// The pixels of a screen of that size that show parts of render targets which were drawn again since
/// `shown` showed them. The batches of `list` that show such a target take back the stamp that `shown` had
/// for it, so that a comparison of the two lists finds only what else changed.
std::vector<PixelRect> ShownParts(const DrawList& shown, DrawList& list, const DrawnParts& drawn, Vec2 size);

}  // namespace engine::gl
