#include "frame/widgets/turning_rays.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <initializer_list>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/ui/paint/painter.h"

namespace morvelle {

DESCRIBE(TurningRays, FIELDS(rays, rayShare, fadeFrom, hollow, glow, secondsPerTurn, stepsPerSecond))

namespace {

/// The fan's slices, each this many in a full turn: fine enough that the slice a ray's edge cuts is narrow,
/// coarse enough to keep the triangles few.
constexpr int kSlices = 360;
constexpr int kGlowSteps = 48;

Vec2 Toward(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

/// The angle of a line of the fan, taken the same way in every frame, so that a slice that lies wholly
/// within a ray is drawn with the same corners however far the rays have turned.
float FanLine(int line) {
    const int within = ((line % kSlices) + kSlices) % kSlices;
    return static_cast<float>(within) * glm::two_pi<float>() / kSlices;
}

/// Draws rays from the middle of a circle, in the space of the graphic's rectangle.
class RayPainter {
public:
    RayPainter(Painter& painter, Vec2 centre, float radius, float fadeFrom, float hollow, Color color)
        : painter_(painter),
          centre_(centre),
          radius_(radius),
          fadeFrom_(radius * fadeFrom),
          hollow_(radius * hollow),
          color_(color),
          clear_{color.r, color.g, color.b, 0} {}

    /// A ray between the two angles, with its edges smoothed outward by a pixel.
    void Ray(float from, float to) {
        Fringe(from, -1);
        const float step = glm::two_pi<float>() / kSlices;
        const int first = static_cast<int>(std::floor(from / step)) + 1,
                  last = static_cast<int>(std::ceil(to / step)) - 1;
        if (first > last) {
            Slice(Toward(from), Toward(to));
        } else {
            Slice(Toward(from), Toward(FanLine(first)));
            for (int line = first; line < last; ++line)
                Slice(Toward(FanLine(line)), Toward(FanLine(line + 1)));
            Slice(Toward(FanLine(last)), Toward(to));
        }
        Fringe(to, 1);
    }

    /// A disc that fades from the colour at the middle to nothing at its rim.
    void Glow(float radius) {
        for (int step = 0; step < kGlowSteps; ++step) {
            const float a = glm::two_pi<float>() * step / kGlowSteps,
                        b = glm::two_pi<float>() * (step + 1) / kGlowSteps;
            Polygon({centre_, centre_ + Toward(a) * radius, centre_ + Toward(b) * radius},
                    {color_, clear_, clear_});
        }
    }

private:
    /// The ray's colour at that distance from the middle.
    Color At(float distance) const {
        const float fade = std::clamp((distance - fadeFrom_) / (radius_ - fadeFrom_), 0.f, 1.f);
        return Lerp(color_, clear_, fade);
    }

    /// The part of a ray between two directions: full colour out to where the fade begins, none at the rim.
    void Slice(Vec2 a, Vec2 b) {
        const float fadeFrom = std::max(fadeFrom_, hollow_);
        const Vec2 fadeA = centre_ + a * fadeFrom, fadeB = centre_ + b * fadeFrom;
        if (hollow_ < fadeFrom_) {
            Polygon({centre_ + a * hollow_, fadeA, fadeB, centre_ + b * hollow_},
                    {color_, color_, color_, color_});
        }
        const Color from = At(fadeFrom);
        Polygon({fadeA, centre_ + a * radius_, centre_ + b * radius_, fadeB}, {from, clear_, clear_, from});
    }

    /// A band a pixel wide beside the edge at that angle, on the side of `side` (-1 toward smaller angles),
    /// fading from the ray's colour at the edge to nothing.
    void Fringe(float angle, float side) {
        const Vec2 along = Toward(angle);
        const Vec2 out = Vec2(-along.y, along.x) * (side / painter_.PixelsPerUnit());
        const float fadeFrom = std::max(fadeFrom_, hollow_);
        const Vec2 inner = centre_ + along * hollow_, fade = centre_ + along * fadeFrom,
                   rim = centre_ + along * radius_;
        if (hollow_ < fadeFrom_)
            Polygon({inner, fade, fade + out, inner + out}, {color_, color_, clear_, clear_});
        Polygon({fade, rim, rim + out, fade + out}, {At(fadeFrom), clear_, clear_, clear_});
    }

    void Polygon(std::initializer_list<Vec2> corners, std::initializer_list<Color> colors) {
        painter_.PlainPolygon({corners.begin(), corners.size()}, {colors.begin(), colors.size()});
    }

    Painter& painter_;
    Vec2 centre_;
    float radius_, fadeFrom_, hollow_;
    Color color_, clear_;
};

}  // namespace

void TurningRays::OnStart() {
    startTime_ = Time().now;
}

void TurningRays::OnUpdate() {
    // Stepped on the ticks of the app's clock, which others that step as often share.
    const double now =
        stepsPerSecond > 0 ? std::floor(Time().now * stepsPerSecond) / stepsPerSecond : Time().now;
    const double elapsed = std::max(0.0, now - startTime_);
    // Whole turns are left out, so that the angle stays small; each ray keeps its place in the list all the
    // same, as the screen's comparison of two frames wants.
    turned_ = static_cast<float>(std::fmod(elapsed, secondsPerTurn) / secondsPerTurn) * glm::two_pi<float>();
}

void TurningRays::Paint(Painter& painter, const Box& box) {
    const float radius = std::min(box.Size().x, box.Size().y) / 2;
    RayPainter rayPainter(painter, box.Center(), radius, fadeFrom, hollow, color);
    const float between = glm::two_pi<float>() / static_cast<float>(std::max(rays, 1));
    const float half = between * rayShare / 2;
    for (int ray = 0; ray < rays; ++ray) {
        const float middle = turned_ + between * static_cast<float>(ray);
        rayPainter.Ray(middle - half, middle + half);
    }
    if (glow > 0) rayPainter.Glow(radius * glow);
}

}  // namespace morvelle
