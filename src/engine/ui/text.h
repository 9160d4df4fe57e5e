#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text/text_layout.h"

namespace engine {

/// A label. It takes no touches unless its template says so.
class Text : public Graphic {
    COMPONENT(Text, Graphic)
public:
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };
    /// What becomes of a line wider than the rectangle: it runs on, wraps, gets smaller, or ends in "…".
    enum class Overflow { Run, Wrap, Shrink, Ellipsis };

    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;
    bool bold = false;
    Align align = Align::Left;
    VerticalAlign valign = VerticalAlign::Middle;
    Overflow overflow = Overflow::Shrink;
    float lineSpacing = 1.35f;  ///< The height of a line, in font sizes.
    bool richText = false;      ///< Reads <color=#rrggbb>...</color>.
    /// A family asked for by name. Any that the device lacks is drawn in the standard one.
    std::string font;
    /// Asks for lines to be centred by their ink. The standard font always is, so with it this changes
    /// nothing.
    bool alignByGeometry = false;
    Color shadowColor{0, 0, 0, 0};

    float PreferredWidth() const;
    /// At the present width.
    float PreferredHeight() const;
    /// The width of one character in this text's font and size.
    float Advance(char32_t character) const;

    /// Where the caret stands before the character of that index: a line-high box of no width, in local
    /// space.
    Box CaretBox(size_t index) const;
    /// The caret index nearest to a local point.
    size_t CaretIndexAt(Vec2 point) const;

    void Paint(Painter& painter, const Box& box) override;

private:
    const TextLayout& Layout(float width) const;
    /// The left end of a line, at the middle of its height.
    Vec2 LineOrigin(const TextLayout& layout, size_t line, const Box& box) const;

    mutable TextLayout layout_;
};

}  // namespace engine
