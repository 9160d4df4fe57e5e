#pragma once

#include <string>
#include <string_view>

#include "frame/prelude.h"

namespace engine {
class Text;
}

// Names and remarks that must fit a width are measured and cut with the font of the text that shows them.
namespace morvelle::TextWidth {

/// The width in pixels of `message` in the font and size of `text`.
int CalculateLengthOfText(const Text& text, std::string_view message);

/// The longest start of `input` that fits `maxWidth`. The character that crosses the edge is kept when it
/// reaches less far beyond the edge than it starts before it.
std::string StripLength(const Text& text, std::string_view input, int maxWidth);

/// `input` as it is while narrower than `limit`; else cut to `cutWidth` and ended with "...".
std::string Shorten(const Text& text, std::string_view input, int limit, int cutWidth);

}  // namespace morvelle::TextWidth
