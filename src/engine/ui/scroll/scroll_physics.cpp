#include "engine/ui/scroll/scroll_physics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFriction = 2;      // A throw travels its speed divided by this.
constexpr float kSpringRate = 13;   // Radians a second: back at rest in about half a second.
constexpr float kEdgeGrip = 0.55f;  // The share of the finger's motion that is followed at the very edge.
constexpr float kRestSpeed = 20;    // Slower motion would only shimmer.
constexpr float kRestDistance = 0.5f;
constexpr float kMaxBounceSpeed = 7000;  // Keeps a bounce within 200 units.
constexpr float kMaxThrowSpeed = 12000;
constexpr double kVelocityWindow = 0.1;

float Stretch(float pull, float reach) {
    return pull * kEdgeGrip * reach / (std::abs(pull) * kEdgeGrip + reach);
}

float Unstretch(float overshoot, float reach) {
    return overshoot * reach / (kEdgeGrip * std::max(reach - std::abs(overshoot), 1.f));
}

}  // namespace

float PullElastic(float position, float delta, ScrollRange range, float reach) {
    reach = std::max(reach, 1.f);
    const float finger = range.Clamp(position) + Unstretch(range.Overshoot(position), reach) + delta;
    return range.Clamp(finger) + Stretch(range.Overshoot(finger), reach);
}

ScrollMotion Coast(ScrollMotion motion, ScrollRange range, float seconds) {
    if (range.Overshoot(motion.position) != 0)
        return SpringToward(motion, range.Clamp(motion.position), seconds);
    if (std::abs(motion.velocity) < kRestSpeed) return {motion.position, 0};

    const float velocity = motion.velocity * std::exp(-kFriction * seconds);
    const float position = motion.position + (motion.velocity - velocity) / kFriction;
    if (range.Overshoot(position) == 0) return {position, velocity};

    // It meets the edge within this step; the spring has the rest of the time.
    const float edge = range.Clamp(position);
    const float impact = motion.velocity - (edge - motion.position) * kFriction;
    const float spent = std::log(motion.velocity / impact) / kFriction;
    return SpringToward({edge, std::clamp(impact, -kMaxBounceSpeed, kMaxBounceSpeed)}, edge, seconds - spent);
}

ScrollMotion SpringToward(ScrollMotion motion, float target, float seconds) {
    const float gap = motion.position - target;
    const float drift = motion.velocity + kSpringRate * gap;
    const float decay = std::exp(-kSpringRate * seconds);
    const float newGap = (gap + drift * seconds) * decay;
    const float velocity = (motion.velocity - kSpringRate * drift * seconds) * decay;
    if (std::abs(newGap) < kRestDistance && std::abs(velocity) < kRestSpeed) return {target, 0};
    return {target + newGap, velocity};
}

void VelocityTracker::Reset(double now) {
    samples_ = {{now, Vec2(0)}};
}

void VelocityTracker::Add(Vec2 delta, double now) {
    if (samples_.empty()) Reset(now);
    samples_.push_back({now, samples_.back().travelled + delta});
    // One sample from before the window stays, as the point to measure from.
    while (samples_[1].time <= now - kVelocityWindow) samples_.pop_front();
}

Vec2 VelocityTracker::Velocity(double now) const {
    if (samples_.empty() || samples_.back().time <= now - kVelocityWindow) return Vec2(0);
    const auto seconds = static_cast<float>(std::min(now - samples_.front().time, 2 * kVelocityWindow));
    if (seconds <= 0) return Vec2(0);
    const Vec2 velocity = (samples_.back().travelled - samples_.front().travelled) / seconds;
    return glm::clamp(velocity, -kMaxThrowSpeed, kMaxThrowSpeed);
}

}  // namespace engine
