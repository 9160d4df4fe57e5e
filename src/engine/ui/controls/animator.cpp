/*
 * Setting a parameter only records a wanted strength for each matching motion; the late update
 * then moves the actual strength towards it and poses the targets. Each playback remembers the
 * swing it has already added, so a step applies just the difference. That lets motions share a
 * target and leaves no offset behind once they have faded out.
 */
#include "engine/ui/controls/animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/describe.h"
#include "engine/core/engine.h"

namespace engine {

ENUM_NAMES(Animator::Kind, "bool", "trigger", "float", "integer")
ENUM_NAMES(Animator::Shape, "swing", "hop", "circle")
DESCRIBE(Animator, FIELDS(motion))

namespace {

constexpr float kFadeSeconds = 0.15f;

Vec2 Wave(Animator::Shape shape, float turns) {
    const float angle = 2 * std::numbers::pi_v<float> * turns;
    // Half the angle makes one hump per turn: 0 at the start, 1 at half a turn, 0 again at the
    // end.
    if (shape == Animator::Shape::Hop) return Vec2(std::abs(std::sin(angle / 2)));
    return {shape == Animator::Shape::Circle ? std::cos(angle) : std::sin(angle), std::sin(angle)};
}

}  // namespace

bool Animator::HasParameter(std::string_view name) const {
    return std::ranges::count(motion, name, &Motion::parameter) > 0;
}

bool Animator::HasParameter(std::string_view name, Kind kind) const {
    return std::ranges::any_of(motion,
                               [&](const Motion& m) { return m.parameter == name && m.kind == kind; });
}

bool Animator::GetBool(std::string_view name) const {
    // Any kind counts, so a trigger reads as true until its period is over.
    return std::ranges::any_of(playbacks_, [&](const auto& entry) {
        return motion[entry.first].parameter == name && entry.second.wanted != 0;
    });
}

void Animator::Set(std::string_view name, Kind kind, float value) {
    if (!HasParameter(name, kind)) Log::Warning("{} has no animation parameter {}", node().name, name);
    for (size_t i = 0; i < motion.size(); ++i) {
        if (motion[i].parameter == name && motion[i].kind == kind) playbacks_[i].wanted = value;
    }
}

void Animator::OnLateUpdate() {
    for (size_t i = 0; i < motion.size(); ++i) Advance(motion[i], playbacks_[i]);
}

void Animator::Advance(const Motion& played, Playback& playback) {
    if (played.parameter.empty()) playback.wanted = 1;
    // The step that brought the strength to 0 also took the last swing out of the pose, so nothing
    // is left to undo. The next start begins at the motion's phase.
    if (playback.wanted == 0 && playback.strength == 0) {
        playback.time = 0;
        return;
    }
    const float fade = Time().delta / kFadeSeconds;
    // Moves towards the wanted value by at most `fade`. With a delta of 0.03 s that is 0.2, so a
    // rise from 0 to 1 takes five frames.
    playback.strength = std::clamp(playback.wanted, playback.strength - fade, playback.strength + fade);
    playback.time += Time().delta / std::max(played.period, 0.01f);
    // This must come before `fract`, which would hide that the period is over. The motion runs on
    // while it fades out.
    if (played.kind == Kind::Trigger && playback.time >= 1) playback.wanted = 0;
    playback.time = glm::fract(playback.time);

    const Vec2 swing = Wave(played.shape, playback.time + played.phase) * playback.strength;
    const Vec2 change = swing - std::exchange(playback.swing, swing);
    RectTransform& target = played.target ? *played.target : rect();
    target.anchoredPosition += played.offset * change;
    target.localRotation *= AngleAxis(played.rotation * change.y, {0, 0, 1});
    target.localScale += Vec3(played.scale * change.y, 0);
}

}  // namespace engine
