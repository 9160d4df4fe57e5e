/*
 * Turns a label's string and settings into glyphs, sizes and caret positions. Painting, caret
 * lookup and the preferred height go through Layout, which keeps one TextLayout and rebuilds it
 * when the request differs. Painting and caret code both place lines with LineOrigin, so the caret
 * keeps in step with the glyphs. Layout returns a reference to that one cached object, so a later
 * call with another width changes what an earlier caller still holds.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/assets/fonts.h"
#include "engine/core/describe.h"
#include "engine/ui/paint/painter.h"

namespace engine {
namespace {

/// From the middle of a line down to its baseline, in font sizes: it centres Chinese characters.
constexpr float kBaselineDrop = 0.38f;
constexpr float kShadowDrop = 0.07f;

}  // namespace

ENUM_NAMES(Text::Align, "left", "center", "right")
ENUM_NAMES(Text::VerticalAlign, "top", "middle", "bottom")
ENUM_NAMES(Text::Overflow, "run", "wrap", "shrink", "ellipsis")
DESCRIBE(Text, FIELDS(text, fontSize, bold, align, valign, overflow, lineSpacing, richText, font,
                      alignByGeometry, shadowColor))

const TextLayout& Text::Layout(float width) const {
    // `overflow` has one value, so at most one limit is set, and Run leaves all three at 0. The
    // floor of 1 keeps an empty rectangle from reading as "no limit".
    const auto limit = [&](Overflow kind) { return overflow == kind ? std::max(width, 1.f) : 0; };
    TextLayout::Request request{text,
                                fontSize,
                                bold,
                                richText,
                                limit(Overflow::Wrap),
                                limit(Overflow::Shrink),
                                limit(Overflow::Ellipsis)};
    // The request holds everything the layout depends on, so writing to a field needs no
    // invalidation. The label's colours are read while painting and cause no rebuild.
    if (request != layout_.request) layout_ = TextLayout(std::move(request));
    return layout_;
}

float Text::PreferredWidth() const {
    // Built apart from the cache and without limits, so it neither wraps nor shrinks, and the
    // cached layout survives.
    return TextLayout({text, fontSize, bold, richText}).Width();
}

float Text::PreferredHeight() const {
    return Layout(rect().Width()).lines.size() * fontSize * lineSpacing;
}

float Text::Advance(char32_t character) const {
    return Fonts::Get().Advance(character, bold) * fontSize;
}

Vec2 Text::LineOrigin(const TextLayout& layout, size_t line, const Box& box) const {
    const float lineHeight = fontSize * lineSpacing;
    const Vec2 spare = box.Size() - Vec2(layout.lines[line].width, layout.lines.size() * lineHeight);
    // Relies on the enumerators' order: 0, 1, 2 become shares of 0, 0.5 and 1. A centred line of
    // 120 in a box of 200 has 80 to spare and starts 40 in.
    const Vec2 share = Vec2(static_cast<int>(align), static_cast<int>(valign)) / 2.f;
    return {box.min.x + spare.x * share.x, box.max.y - spare.y * share.y - (line + 0.5f) * lineHeight};
}

Box Text::CaretBox(size_t index) const {
    const Box box = rect().LocalBox();
    const TextLayout& layout = Layout(box.Size().x);
    // An index at a wrap belongs to the later line: if the second line begins at 5, index 5 stands
    // there and 4 on the first.
    size_t line = 0;
    while (line + 1 < layout.lines.size() && index >= layout.lines[line + 1].begin) ++line;
    const float x = index < layout.lines[line].end ? layout.characters[index].x : layout.lines[line].width;
    const Vec2 middle = LineOrigin(layout, line, box) + Vec2(x, 0), half(0, fontSize * lineSpacing / 2);
    return {middle - half, middle + half};
}

size_t Text::CaretIndexAt(Vec2 point) const {
    const Box box = rect().LocalBox();
    const TextLayout& layout = Layout(box.Size().x);
    size_t line = 0;
    // Goes down while the point lies below the line's lower edge, so points above the text take
    // the first line and points beneath it the last.
    while (line + 1 < layout.lines.size() &&
           point.y < LineOrigin(layout, line, box).y - fontSize * lineSpacing / 2)
        ++line;
    const float x = point.x - LineOrigin(layout, line, box).x;
    size_t index = layout.lines[line].begin;
    // Past a character's middle the caret goes after it: with x 20 and advance 10, the switch
    // comes at 25.
    while (index < layout.lines[line].end &&
           layout.characters[index].x + layout.characters[index].advance / 2 < x)
        ++index;
    return index;
}

void Text::Paint(Painter& painter, const Box& box) {
    const TextLayout& layout = Layout(box.Size().x);
    const auto paint = [&](float drop, auto colorOf) {
        for (size_t line = 0; line < layout.lines.size(); ++line) {
            const Vec2 origin = LineOrigin(layout, line, box) - Vec2(0, drop * layout.fontSize);
            for (size_t i = layout.lines[line].begin; i < layout.lines[line].end; ++i) {
                const auto& character = layout.characters[i];
                painter.Glyph(character.code, bold, layout.fontSize, origin + Vec2(character.x, 0),
                              colorOf(character));
            }
        }
    };
    // A whole pass before the text, so no shadow falls on a neighbouring glyph.
    if (shadowColor.a > 0) paint(kBaselineDrop + kShadowDrop, [&](const auto&) { return shadowColor; });
    paint(kBaselineDrop, [&](const auto& character) { return character.color.value_or(color); });
}

}  // namespace engine
