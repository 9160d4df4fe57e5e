/*
 * Measures text by adding up the advances of its characters and cuts it to a width. Shorten
 * measures first, and passes on to StripLength just the texts that reach the limit.
 */
#include "frame/text_width.h"

#include "engine/assets/fonts.h"
#include "engine/core/strings.h"
#include "engine/ui/text.h"

namespace morvelle::TextWidth {
namespace {

/// Widths are taken in the regular face, whatever the text is set in, so that a cut does not move with it.
float Advance(const Text& text, char32_t character) {
    return Fonts::Get().Advance(character, false) * text.fontSize;
}

}  // namespace

int CalculateLengthOfText(const Text& text, std::string_view message) {
    float width = 0;
    for (char32_t character : DecodeUtf8(message)) width += Advance(text, character);
    // The fraction is dropped, so 99.9 counts as 99 and is still under a limit of 100.
    return static_cast<int>(width);
}

std::string StripLength(const Text& text, std::string_view input, int maxWidth) {
    const std::u32string characters = DecodeUtf8(input);
    float sum = 0;
    size_t kept = 0;
    for (; kept < characters.size(); ++kept) {
        const float advance = Advance(text, characters[kept]);
        if (sum + advance > maxWidth) {
            // The character that crosses the limit stays if at least half of it fits. With 100
            // allowed and 90 used, an advance of 16 overshoots by 6 against 10 left and is kept;
            // one of 24 overshoots by 14 and is dropped.
            const float overshoot = sum + advance - maxWidth;
            if (overshoot <= maxWidth - sum) ++kept;
            break;
        }
        sum += advance;
    }
    return EncodeUtf8(std::u32string_view(characters).substr(0, kept));
}

std::string Shorten(const Text& text, std::string_view input, int limit, int cutWidth) {
    if (CalculateLengthOfText(text, input) < limit) return std::string(input);
    // The dots come on top of `cutWidth`, so it has to leave room for them.
    return StripLength(text, input, cutWidth) + "...";
}

}  // namespace morvelle::TextWidth
