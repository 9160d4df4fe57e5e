#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A text broken into lines, in canvas units. It depends on no window scale.
struct TextLayout {
    struct Request {
        std::string text;
        float fontSize = 0;
        bool bold = false;
        bool richText = false;
        float wrapWidth = 0;  ///< Each of these three is unused at 0.
        float shrinkWidth = 0;
        float cutWidth = 0;
        bool operator==(const Request&) const = default;
    };
    struct Character {
        char32_t code;
        float x = 0;
        float advance = 0;
        std::optional<Color> color;
    };
    /// The characters from `begin` up to `end`, which leaves out the line break.
    struct Line {
        size_t begin, end;
        float width;
    };

    TextLayout() = default;
    explicit TextLayout(Request request);

    Request request;
    float fontSize = 0;  ///< After shrinking.
    std::vector<Character> characters;
    std::vector<Line> lines;

    float Width() const;
};

}  // namespace engine
