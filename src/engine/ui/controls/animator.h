#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"

namespace engine {

/// Looping motions that the template describes and that named parameters switch on:
///
///     <Animator>
///       <motion parameter="gachaing" target="globe" rotation="3" period="0.25"/>
///     </Animator>
///
/// A motion fades in and out and is added to the target's pose, so several can share a target.
class Animator : public Component {
    COMPONENT(Animator, Component)
public:
    /// A number sets the strength of its motions; a trigger plays one period of them.
    enum class Kind { Bool, Trigger, Float, Integer };
    enum class Shape {
        Swing,   ///< To both sides of the resting pose.
        Hop,     ///< Out and back, like a bouncing ball.
        Circle,  ///< Round an ellipse whose radii are the offset.
    };

    struct Motion {
        std::string parameter;  ///< Without one the motion always plays.
        Kind kind = Kind::Bool;
        Handle<RectTransform> target;  ///< The animator's own rectangle unless given.
        Shape shape = Shape::Swing;
        Vec2 offset{0};
        float rotation = 0;
        Vec2 scale{0};  ///< How much is added to the scale at the peak.
        float period = 1;
        float phase = 0;  ///< As a share of the period.
        RECORD(Motion, parameter, kind, target, shape, offset, rotation, scale, period, phase)
    };

    bool HasParameter(std::string_view name) const;
    bool HasParameter(std::string_view name, Kind kind) const;

    // Setting a parameter that no motion has logs a warning.
    void SetBool(std::string_view name, bool value) { Set(name, Kind::Bool, value); }
    void SetTrigger(std::string_view name) { Set(name, Kind::Trigger, 1); }
    void SetFloat(std::string_view name, float value) { Set(name, Kind::Float, value); }
    void SetInteger(std::string_view name, int value) { Set(name, Kind::Integer, static_cast<float>(value)); }
    bool GetBool(std::string_view name) const;

protected:
    void OnLateUpdate() override;

private:
    struct Playback {
        float wanted = 0;
        float strength = 0;
        float time = 0;
        Vec2 swing{0};  ///< The share of the motion that the target's pose holds now, across and up.
    };

    void Set(std::string_view name, Kind kind, float value);
    void Advance(const Motion& played, Playback& playback);

    std::vector<Motion> motion;
    std::map<size_t, Playback> playbacks_;  ///< By index in `motion`.
};

}  // namespace engine
