/*
 * An image with a sprite and a border is drawn as nine slices, which use only its colour;
 * otherwise it is one rounded shape with a shadow beneath and an outline on top. The fit decides
 * where the picture lies, and the shape is the part of that within the rectangle.
 */
#include "engine/ui/image.h"

#include "engine/core/describe.h"
#include "engine/ui/paint/painter.h"

namespace engine {

DESCRIBE(Graphic, FIELDS(color, raycastTarget))
ENUM_NAMES(Image::Fit, "stretch", "contain", "cover")
DESCRIBE(Image, FIELDS(sprite, fit, border, radius, gradient, outline, outlineColor, shadowColor, shadow))
DESCRIBE(RawImage, FIELDS(texture))

void Image::SetNativeSize() {
    if (sprite) rect().SetSize(sprite->Size());
}

void Image::Paint(Painter& painter, const Box& box) {
    if (sprite && border != Vec4(0)) return PaintSliced(painter, box);

    Fill fill{.top = color, .bottom = gradient.value_or(color), .texture = sprite, .placement = box};
    if (sprite && fit != Fit::Stretch) {
        // For a 100 by 100 picture in a 200 by 100 box the ratios are 2 and 1: contain draws it at
        // 100 by 100, cover at 200 by 200.
        const Vec2 ratio = box.Size() / sprite->Size();
        const Vec2 half = sprite->Size() *
                          (fit == Fit::Contain ? glm::min(ratio.x, ratio.y) : glm::max(ratio.x, ratio.y)) /
                          2.f;
        fill.placement = {box.Center() - half, box.Center() + half};
    }
    // Contain shrinks the shape to the picture, so corners, shadow and outline follow its edge;
    // cover is cropped to the box.
    const RoundedBox shape{box.Intersect(fill.placement), radius};
    if (shadowColor.a > 0) {
        painter.Shadow({{shape.box.min + Vec2(shadow), shape.box.max + Vec2(shadow)}, radius}, shadow.z,
                       shadowColor);
    }
    painter.Shape(shape, fill);
    if (outline > 0) painter.Outline(shape, outline, outlineColor);
}

void Image::PaintSliced(Painter& painter, const Box& box) const {
    const Vec2 size = sprite->Size(), low(border[0], border[3]), high(border[1], border[2]);
    // Borders too wide for the box shrink to fit: 30 and 30 in a width of 40 become 20 each, with
    // no middle. The inner `max` avoids dividing by zero.
    const Vec2 squeeze = glm::min(Vec2(1), box.Size() / glm::max(low + high, Vec2(1)));
    const Vec2 cuts[] = {box.min, box.min + low * squeeze, box.max - high * squeeze, box.max};
    // The cuts in the texture, as shares of its size, are not squeezed, so shrunken borders still
    // show their whole picture.
    const Vec2 sourceCuts[] = {Vec2(0), low / size, 1.f - high / size, Vec2(1)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            painter.Slice({{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}}, sprite,
                          {{sourceCuts[x].x, sourceCuts[y].y}, {sourceCuts[x + 1].x, sourceCuts[y + 1].y}},
                          color);
        }
    }
}

void RawImage::Paint(Painter& painter, const Box& box) {
    if (texture) painter.Shape({box}, {color, color, texture, box});
}

}  // namespace engine
