#pragma once

#include "engine/assets/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A picture, or without one a plain fill; either may have round corners, a gradient, an outline and a
/// shadow.
class Image : public Graphic {
    COMPONENT(Image, Graphic)
public:
    /// Stretch fills the rectangle; contain and cover keep the picture's shape, leaving margins or cropping
    /// it.
    enum class Fit { Stretch, Contain, Cover };

    TexturePtr sprite;
    Fit fit = Fit::Stretch;
    /// Left, right, top, bottom: the edges of a sliced picture, which keep their size.
    Vec4 border{0};
    /// Clockwise from the upper-left corner. A large one makes a pill or a circle.
    Vec4 radius{0};
    /// The colour at the bottom edge; `color` is then the one at the top.
    std::optional<Color> gradient;
    float outline = 0;  ///< Its width, inside the edge.
    Color outlineColor;
    Color shadowColor{0, 0, 0, 0};
    Vec3 shadow{0, -8, 20};  ///< Offset x and y, and how far it blurs.

    void SetNativeSize();
    void Paint(Painter& painter, const Box& box) override;

private:
    void PaintSliced(Painter& painter, const Box& box) const;
};

/// Shows a texture as it is, such as the one a camera draws into; nothing while there is none.
class RawImage : public Graphic {
    COMPONENT(RawImage, Graphic)
public:
    TexturePtr texture;

    void Paint(Painter& painter, const Box& box) override;
};

}  // namespace engine
