#include <fmt/format.h>

#include "engine/assets/picture.h"
#include "fuzz/targets.h"

namespace fuzz {

using engine::Picture;

namespace {

/// What a decoded picture promises: a size no larger than its header gave, and a pixel for each place.
void Check(const Picture& decoded, const Picture& measured) {
    if (decoded.width > measured.width || decoded.height > measured.height)
        throw Finding(fmt::format("decoded {}x{} from a header of {}x{}", decoded.width, decoded.height,
                                  measured.width, measured.height));
    if (decoded.pixels.size() != size_t(decoded.width) * decoded.height)
        throw Finding(
            fmt::format("{} pixels for {}x{}", decoded.pixels.size(), decoded.width, decoded.height));
}

}  // namespace

void Pictures::Run(std::string_view bytes) {
    const auto measured = Picture::Measure(bytes);
    for (const engine::Vec2 least : {engine::Vec2(Picture::kMostSide), engine::Vec2(1, 1)}) {
        const auto decoded = Picture::Decode(bytes, least);
        if (!decoded) continue;
        if (!measured) throw Finding("decoded a picture whose header was refused");
        Check(*decoded, *measured);
    }
}

}  // namespace fuzz
