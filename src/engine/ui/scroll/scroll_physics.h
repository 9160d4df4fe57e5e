#pragma once

#include <deque>

#include "engine/core/math.h"

// How scrolled content moves along one axis. The steps are exact solutions, so the feel is the same at any
// frame rate. Lengths are canvas units, times seconds.
namespace engine {

/// The positions at which the content may rest.
struct ScrollRange {
    float min = 0, max = 0;

    float Clamp(float position) const { return glm::clamp(position, min, max); }
    /// How far beyond the nearer end, with its sign; 0 inside.
    float Overshoot(float position) const { return position - Clamp(position); }
    bool operator==(const ScrollRange&) const = default;
};

struct ScrollMotion {
    float position = 0;
    float velocity = 0;
};

/// Where a finger that moves by `delta` takes the content. Beyond the range it follows less and less, and
/// never as far as `reach`.
float PullElastic(float position, float delta, ScrollRange range, float reach);

/// Free motion: it slows by friction inside the range and springs back from outside. It ends with a velocity
/// of exactly zero.
ScrollMotion Coast(ScrollMotion motion, ScrollRange range, float seconds);

/// Motion towards `target` on a critically damped spring. It ends exactly there.
ScrollMotion SpringToward(ScrollMotion motion, float target, float seconds);

/// Tells how fast a finger was moving when it let go.
class VelocityTracker {
public:
    void Reset(double now);
    void Add(Vec2 delta, double now);
    /// Over the last tenth of a second, so a finger that rested first throws nothing.
    Vec2 Velocity(double now) const;

private:
    struct Sample {
        double time;
        Vec2 travelled;
    };
    std::deque<Sample> samples_;
};

}  // namespace engine
