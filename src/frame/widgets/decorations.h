#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "frame/prelude.h"

namespace morvelle {

/// The busy icon, which turns in steps.
class LoadingAnimation : public Component {
    COMPONENT(LoadingAnimation, Component)
public:
    static constexpr bool kNeedsRect = true;

    float interval = 0.1f;
    int angle = -30;  ///< Degrees a step; negative turns clockwise.

protected:
    void OnCreate() override { rectTransform = &rect(); }
    void OnUpdate() override;

private:
    static constexpr double kNeverTurned = std::numeric_limits<float>::denorm_min();

    Handle<RectTransform> rectTransform;
    double lastUpdateTime = kNeverTurned;
};

using LooperSwitchEvent = Event<>;

/// A ticker of five lines, 70 units apart, that creep upward. The line that leaves comes back as the last.
class Looper : public Component {
    COMPONENT(Looper, Component)
public:
    static constexpr bool kNeedsRect = true;

    std::vector<Handle<RectTransform>> elements;
    LooperSwitchEvent onSwitch;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Handle<RectTransform> firstElement;
};

/// A component without behaviour, which templates may carry.
class TestCompression : public Component {
    COMPONENT(TestCompression, Component)
};

}  // namespace morvelle
