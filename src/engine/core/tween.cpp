/*
 * Plays value changes and time lines of them. Each Tween shares a State with the one TweenPlayer
 * system, which advances the active ones every frame and drops the rest. Advance adds the time,
 * Seek applies the eased progress, and Complete ends the tween and calls back. A sequence is a
 * State with children: its Seek drives theirs, so the player leaves nested ones alone.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"

namespace engine {

struct Tween::State {
    struct Placed {
        float time;
        std::shared_ptr<State> state;
    };

    ObjectId owner;
    float duration;
    Motion motion;
    std::vector<Placed> children;  ///< Of a sequence.
    Ease ease = Ease::OutQuad;
    int loopsLeft = 1;
    Callback<> onComplete;

    float elapsed = 0;  ///< Within the present loop.
    bool begun = false;
    bool reversed = false;
    bool nested = false;  ///< Played by a sequence.
    bool over = false;

    // Looking the owner up by its id ends the tween once the owner is gone, which matters because
    // the motions hold plain references to it.
    bool IsActive() const { return !over && Object::Find(owner); }

    // Reads the start value once. Rewind leaves `begun` set, so later loops start from the same
    // value as the first.
    void Begin() {
        if (!std::exchange(begun, true) && motion.begin) motion.begin();
    }

    /// Moves to `time` within the present loop.
    void Seek(float time) {
        Begin();
        // The first test also keeps a zero duration out of the division.
        const float progress = time >= duration ? 1 : Evaluate(ease, time / duration);
        if (motion.apply) motion.apply(reversed ? 1 - progress : progress);
        // The children are copied because a motion or callback run below may add to the sequence.
        for (const Placed& child : std::vector(children)) {
            if (!IsActive() || time < child.time || !child.state->IsActive()) continue;
            const bool ends = time >= child.time + child.state->duration;
            // A child that is due to end is put exactly on its end before it completes, however
            // far the frame overshot it.
            child.state->Seek(ends ? child.state->duration : time - child.time);
            if (ends) child.state->Complete();
        }
    }

    // Finishes the present loop before starting the next. With a duration of 1 and 1.3 elapsed, it
    // seeks to 1, rewinds, then seeks to 0.3.
    void Advance(float seconds) {
        elapsed += seconds;
        Seek(std::min(elapsed, duration));
        // Seek may have run code that killed the tween or destroyed its owner.
        if (elapsed < duration || !IsActive()) return;
        if (loopsLeft != kForever && --loopsLeft <= 0) return Complete();
        elapsed = duration > 0 ? std::fmod(elapsed, duration) : 0;
        Rewind();
        Seek(elapsed);
    }

    void Rewind() {
        over = false;
        for (const Placed& child : children) child.state->Rewind();
    }

    void Complete() {
        // Marked as over first, so the callback runs once and finds the tween no longer active.
        if (!std::exchange(over, true)) onComplete();
    }
};

namespace {

class TweenPlayer : public System {
public:
    std::vector<std::shared_ptr<Tween::State>> playing;

    void OnAnimate() override {
        // The count is taken beforehand, so tweens added by a callback wait for the next call. The
        // list may grow meanwhile, but the State stays where it is.
        for (size_t i = 0, count = playing.size(); i < count; ++i) {
            Tween::State& tween = *playing[i];
            if (tween.IsActive() && !tween.nested) Guarded([&] { tween.Advance(Time().delta); });
        }
        std::erase_if(playing, [](const auto& tween) { return !tween->IsActive() || tween->nested; });
    }
};

Tween TweenLocalAxis(Node& node, int axis, float end, float seconds) {
    const auto set = [&node, axis](float value) {
        // The position is read anew each time, so tweens on the other axes can run at once.
        Vec3 position = node.LocalPosition();
        position[axis] = value;
        node.SetLocalPosition(position);
    };
    return TweenValue(
        node, [&node, axis] { return node.LocalPosition()[axis]; }, set, end, seconds);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kOvershoot = 1.70158f;  // Ten per cent past the end.
    const float left = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - left * left;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * left * left;
        // Halfway, with left at 0.5, this gives about 1.09: already past the end, to which it then
        // returns.
        case Ease::OutBack: return 1 - left * left * ((kOvershoot + 1) * left - kOvershoot);
    }
    return t;
}

Tween::Tween(const Object& owner, float seconds, Motion motion)
    : state_(std::make_shared<State>(State{owner.Id(), seconds, std::move(motion)})) {
    Use<TweenPlayer>().playing.push_back(state_);
}

Tween& Tween::SetEase(Ease ease) {
    state_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    state_->loopsLeft = loops;
    return *this;
}

Tween& Tween::From() {
    if (!IsActive()) return *this;
    state_->reversed = true;
    // The start must be read before the motion jumps to the far end, or the value would return to
    // the wrong place.
    state_->Begin();
    if (state_->motion.apply) state_->motion.apply(1);
    return *this;
}

Tween& Tween::OnComplete(Callback<> callback) {
    state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (state_) state_->over = true;
}

bool Tween::IsActive() const {
    return state_ && state_->IsActive();
}

Sequence::Sequence(const Object& owner) : Tween(owner, 0, {}) {}

Sequence& Sequence::Append(Tween tween) {
    return Insert(state_->duration, std::move(tween));
}

// Places the tween at `time` and stretches the sequence to hold it. The child's duration is
// measured here, so a sequence that is itself nested takes no more children.
Sequence& Sequence::Insert(float time, Tween tween) {
    if (!tween.state_ || tween.state_->nested || state_->nested || tween.state_ == state_) {
        throw std::logic_error("a tween joins one sequence, once it is complete");
    }
    tween.state_->nested = true;
    state_->duration = std::max(state_->duration, time + tween.state_->duration);
    state_->children.push_back({time, std::move(tween.state_)});
    return *this;
}

// Only lengthens the time line: after a tween of 0.5 and an interval of 0.2, the next Append lands
// at 0.7.
Sequence& Sequence::AppendInterval(float seconds) {
    state_->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback<> callback) {
    const Object* owner = Object::Find(state_->owner);
    // A tween of no length ends as soon as the time line reaches it, and its completion makes the
    // call.
    return owner ? Append(Tween(*owner, 0, {}).OnComplete(std::move(callback))) : *this;
}

Tween TweenLocalPosition(Node& node, Vec3 end, float seconds) {
    return TweenValue(
        node, [&node] { return node.LocalPosition(); },
        [&node](Vec3 position) { node.SetLocalPosition(position); }, end, seconds);
}

Tween TweenLocalX(Node& node, float end, float seconds) {
    return TweenLocalAxis(node, 0, end, seconds);
}

Tween TweenLocalY(Node& node, float end, float seconds) {
    return TweenLocalAxis(node, 1, end, seconds);
}

Tween TweenScale(Node& node, Vec3 end, float seconds) {
    return TweenField(node, node.localScale, end, seconds);
}

Tween TweenTurn(Node& node, Vec3 degrees, float seconds) {
    const auto start = std::make_shared<Quat>();
    // Scaling the angles, not blending towards a final rotation, keeps whole turns: 720 degrees at
    // 0.25 is a half turn.
    return Tween(
        node, seconds,
        {[&node, start] { *start = node.localRotation; },
         [&node, start, degrees](float t) { node.localRotation = *start * FromEuler(degrees * t); }});
}

}  // namespace engine
