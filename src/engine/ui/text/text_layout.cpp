/*
 * Breaks a string into positioned characters and lines. The constructor drives it: Measure decodes
 * the text, takes out colour tags and sets advances; BreakLines splits the result into lines and
 * sets each x; if the text is too wide for a shrinking request, both run again at a smaller size,
 * and Cut shortens what still overflows. Line bounds index `characters`, so they count neither
 * UTF-8 bytes nor removed tags.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <utility>

#include "engine/assets/fonts.h"
#include "engine/assets/value_text.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

using Characters = std::vector<TextLayout::Character>;

/// Text shrinks no further than this share of its size; what still does not fit is cut.
constexpr float kLeastShrink = 0.6f;
// Absorbs float rounding, so that a line scaled to exactly its limit is not cut.
constexpr float kSlack = 0.01f;

/// Reads a colour tag off the front of `rest`, if one stands there.
bool TakeTag(std::u32string_view& rest, std::optional<Color>& color) {
    constexpr std::u32string_view kOpen = U"<color=", kClose = U"</color>";
    // The tag <color="#ff2d55ff"> has 19 characters and so fits; the bound keeps a stray "<" from
    // searching the whole text.
    const size_t end = rest.substr(0, 20).find('>');
    if (rest.starts_with(kClose)) {
        // One colour is remembered, not a stack, so a closing tag returns to the label's own
        // colour even inside another tag.
        color.reset();
    } else if (rest.starts_with(kOpen) && end != rest.npos) {
        // The colour may stand in quotes, as in <color="#ff2d55ff">.
        std::u32string_view value = rest.substr(kOpen.size(), end - kOpen.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        color = ParseColor(EncodeUtf8(value));
    } else {
        return false;
    }
    rest.remove_prefix(end + 1);
    return true;
}

Characters Measure(const TextLayout::Request& request, float fontSize) {
    const std::u32string decoded = DecodeUtf8(request.text);
    Characters characters;
    std::optional<Color> color;
    for (std::u32string_view rest = decoded; !rest.empty();) {
        // A tag yields no character. A "<" that starts no known tag falls through and is measured
        // like any other.
        if (request.richText && TakeTag(rest, color)) continue;
        characters.push_back({rest[0], 0, Fonts::Get().Advance(rest[0], request.bold) * fontSize, color});
        rest.remove_prefix(1);
    }
    return characters;
}

/// Chinese breaks between any two characters and other scripts at spaces, but punctuation stays with its
/// words.
bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t kFirstWide = 0x2E80;
    constexpr std::u32string_view kCloses = U" ，。、；：？！）》」』】”’…,.;:?!)]%",
                                  kOpens = U"（《「『【“‘([";
    // Must come before the wide test, which would otherwise allow a break between 好 and ，.
    if (kCloses.find(after) != kCloses.npos || kOpens.find(before) != kOpens.npos) return false;
    return before == ' ' || before == '-' || before >= kFirstWide || after >= kFirstWide;
}

/// Where the line that starts at `begin` ends.
size_t LineEnd(const Characters& characters, size_t begin, float wrapWidth) {
    size_t lastBreak = begin;
    float width = 0;
    for (size_t i = begin; i < characters.size(); ++i) {
        if (characters[i].code == '\n') return i;
        if (i > begin && MayBreakBetween(characters[i - 1].code, characters[i].code)) lastBreak = i;
        width += characters[i].advance;
        // A space never overflows; it hangs past the edge instead of starting the next line.
        const bool overflows = wrapWidth > 0 && width > wrapWidth + kSlack && characters[i].code != ' ';
        // With advances of 10 and a width of 45, "ab cd" overflows at d and breaks before c. A
        // word without a break is split where it overflows. The first character is always
        // accepted, so each line makes progress.
        if (overflows && i > begin) return lastBreak > begin ? lastBreak : i;
    }
    return characters.size();
}

void BreakLines(TextLayout& layout) {
    layout.characters = Measure(layout.request, layout.fontSize);
    layout.lines.clear();
    Characters& characters = layout.characters;
    // The line is stored before the end is tested, so empty text still gives one line, and a final
    // line break gives an empty last one.
    for (size_t begin = 0;;) {
        TextLayout::Line line{begin, LineEnd(characters, begin, layout.request.wrapWidth), 0};
        for (size_t i = begin; i < line.end; ++i)
            characters[i].x = std::exchange(line.width, line.width + characters[i].advance);
        layout.lines.push_back(line);
        if (line.end == characters.size()) return;
        // Steps over a line break, but after a wrap starts at the very character that did not fit.
        begin = line.end + (characters[line.end].code == '\n');
    }
}

void Cut(TextLayout& layout, TextLayout::Line& line, float width) {
    // Also turns away empty lines, so the code below has a last character to work on.
    if (line.width <= width + kSlack) return;
    // The dots take over the last remaining character's place. With a width of 50 and everything
    // 10 wide, five places stay and the fifth becomes the dots.
    const float dots = Fonts::Get().Advance(U'…', layout.request.bold) * layout.fontSize;
    while (line.end > line.begin + 1 && layout.characters[line.end - 1].x + dots > width) --line.end;
    TextLayout::Character& last = layout.characters[line.end - 1];
    last.code = U'…';
    line.width = last.x + dots;
}

}  // namespace

TextLayout::TextLayout(Request wanted) : request(std::move(wanted)), fontSize(request.fontSize) {
    BreakLines(*this);
    if (request.shrinkWidth > 0 && Width() > request.shrinkWidth + kSlack) {
        // For a limit of 150, a width of 200 scales by 0.75. A width of 400 would need 0.375,
        // stops at 0.6, and is then cut from 240.
        fontSize *= std::max(request.shrinkWidth / Width(), kLeastShrink);
        BreakLines(*this);
    }
    if (const float limit = std::max(request.shrinkWidth, request.cutWidth); limit > 0) {
        for (Line& line : lines) Cut(*this, line, limit);
    }
}

float TextLayout::Width() const {
    return lines.empty() ? 0 : std::ranges::max(lines, {}, &Line::width).width;
}

}  // namespace engine
