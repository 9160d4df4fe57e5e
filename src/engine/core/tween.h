#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/core/rect_transform.h"

namespace engine {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, OutBack };

/// The eased progress at `t`, which runs from 0 to 1.
float Evaluate(Ease ease, float t);

/// A change over time. It plays from the frame in which it is made, also on a hidden node, and ends with its
/// owner. This object only refers to it and may be dropped or kept.
///
///     TweenScale(*panel, Vec3(0.2f), 0.5f).From().SetEase(Ease::OutBack).OnComplete({this, &Popup::Arm});
class Tween {
public:
    static constexpr int kForever = -1;

    /// How a tween moves its value.
    struct Motion {
        /// Reads where the value starts: when the tween first plays, or at `From`.
        std::function<void()> begin;
        /// Puts the value at that share of the way from its start to its end.
        std::function<void(float)> apply;
    };
    struct State;

    /// Refers to no tween.
    Tween() = default;
    Tween(const Object& owner, float seconds, Motion motion);

    /// The default is `OutQuad`.
    Tween& SetEase(Ease ease);
    /// Plays that many times, each from the start.
    Tween& SetLoops(int loops);
    /// Swaps the ends: the value jumps to the given one now and moves back to where it was.
    Tween& From();
    Tween& OnComplete(Callback<> callback);

    /// Stops where it is, without completing.
    void Kill();
    bool IsActive() const;

protected:
    friend class Sequence;
    std::shared_ptr<State> state_;
};

/// Tweens and calls on one time line.
class Sequence : public Tween {
public:
    explicit Sequence(const Object& owner);

    Sequence& Append(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback<> callback);
};

/// Tweens any value that `get` reads and `set` writes.
template <class Value, class Get, class Set>
Tween TweenValue(const Object& owner, Get get, Set set, Value end, float seconds) {
    const auto start = std::make_shared<Value>();
    return Tween(owner, seconds,
                 {[=] { *start = get(); }, [=](float t) { set(t == 1 ? end : Lerp(*start, end, t)); }});
}

/// Tweens a member of `owner`, such as `TweenField(*group, group->alpha, 0.f, 0.4f)`.
template <class Value>
Tween TweenField(const Object& owner, Value& field, std::type_identity_t<Value> end, float seconds) {
    return TweenValue(
        owner, [&field] { return field; }, [&field](Value value) { field = value; }, end, seconds);
}

Tween TweenLocalPosition(Node& node, Vec3 end, float seconds);
Tween TweenLocalX(Node& node, float end, float seconds);
Tween TweenLocalY(Node& node, float end, float seconds);
Tween TweenScale(Node& node, Vec3 end, float seconds);
/// Turns by these angles about the node's own axes; they may exceed a full turn.
Tween TweenTurn(Node& node, Vec3 degrees, float seconds);

}  // namespace engine
