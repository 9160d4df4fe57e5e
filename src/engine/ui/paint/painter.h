#pragma once

#include <span>

#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/draw_list.h"

namespace engine {

class Canvas;
class Node;
class RectTransform;

struct RoundedBox {
    Box box;
    Vec4 radius{0};  ///< Clockwise from the upper-left corner.
};

struct Fill {
    Color top, bottom;
    TexturePtr texture;
    Box placement;  ///< Where the whole texture lies.
};

/// Turns a tree of graphics into triangles. It cuts them to their masks itself, so a mask ends no batch, and
/// it smooths edges with a fringe one pixel wide, so that no multisampling is needed.
class Painter {
public:
    Painter(DrawList& list, Atlas& atlas, Vec2 screenSize);

    void PaintTree(Node& canvas) { Walk(canvas, {}); }

    // For graphics, in the space of their own rectangle.
    void Shape(const RoundedBox& shape, const Fill& fill);
    void Outline(const RoundedBox& shape, float width, Color color);
    void Shadow(const RoundedBox& shape, float blur, Color color);
    /// `source` is in fractions of the texture, y up.
    void Slice(const Box& box, const TexturePtr& texture, const Box& source, Color color);
    void Glyph(char32_t character, bool bold, float fontSize, Vec2 pen, Color color);
    /// A convex polygon of plain colour, each corner of its own, blended between them; with no fringe.
    void PlainPolygon(std::span<const Vec2> corners, std::span<const Color> colors);
    /// Pixels per unit of the graphic's own space.
    float PixelsPerUnit() const { return Scale(); }

private:
    /// What a node inherits from its parent.
    struct State {
        Vec2 origin{0}, xAxis{1, 0}, yAxis{0, 1};
        /// Pixels per unit as the canvas has it, whatever the nodes below do.
        float canvasScale = 0;
        Color tint;
        Box clip;
    };
    struct Corner {
        Vec2 position, uv;
        Vec4 color;
    };
    using Contour = std::vector<Corner>;

    void Walk(Node& node, const Box& parentBox);
    void Enter(const RectTransform& rect, const Box& parentBox, const Box& box);

    Vec2 ToScreen(Vec2 local) const {
        return state_.origin + state_.xAxis * local.x + state_.yAxis * local.y;
    }
    Box ToScreen(const Box& local) const;
    float Scale() const { return glm::length(state_.xAxis); }
    bool IsVisible(const Box& local) const;
    Vec4 Tinted(Color color) const;

    /// Starts drawing with the texture, or with plain colour for none. Returns the texture's corners as uv.
    Box Select(const TexturePtr& texture, float magnification);
    /// The outline of the shape grown by `grow` units; every contour of one shape has the same number of
    /// corners.
    Contour Trace(const RoundedBox& shape, float grow, const Fill& fill, const Box& uv, float opacity) const;
    void Band(const Contour& inner, const Contour& outer);
    void Quad(const Box& box, const Box& uv, Color top, Color bottom);
    /// Notes the pixels that a box drawn from that vertex on paints over, when it is upright and its fill
    /// opaque.
    void Cover(const Box& box, size_t firstVertex, const Fill& fill);
    void Polygon(std::span<const Corner> convex);
    void Emit(std::span<const Corner> convex);
    /// A colour's channel as the list holds it.
    static std::uint8_t Byte(float channel);

    DrawList& list_;
    Atlas& atlas_;
    State state_;
};

/// Paints the canvases in order, with the atlas as it is kept from frame to frame. When what they show no
/// longer fits, it is emptied of what they no longer show, and each time that happens it grows a step, so
/// that it grows to what a session shows and does not empty itself over and over on its way there.
DrawList PaintCanvases(const std::vector<Canvas*>& canvases, Atlas& atlas, Vec2 screenSize);

}  // namespace engine
