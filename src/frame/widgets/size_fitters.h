#pragma once

#include "engine/ui/layout/grid_layout_group.h"
#include "frame/prelude.h"

namespace engine {
class Camera;
class RawImage;
}  // namespace engine

namespace morvelle {

/// Keeps its rectangle as high as the grid on it needs.
class SimpleContentSizeFitter : public Component {
    COMPONENT(SimpleContentSizeFitter, Component)
public:
    static constexpr bool kNeedsRect = true;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Handle<RectTransform> m_Rect;
    Handle<GridLayoutGroup> m_GridLayoutGroup;
};

/// Gives its rectangle the size of the parent's, less the padding, on the first frame.
class RectTransfromSizeFitter : public Component {
    COMPONENT(RectTransfromSizeFitter, Component)
public:
    static constexpr bool kNeedsRect = true;

    Vec4 padding{0};  ///< Left, right, top, bottom.

protected:
    void OnStart() override;
};

/// Shows the claw scene inside the UI: once layout has sized its rectangle, it gives the scene's camera a
/// picture of that size on the screen, in whole pixels, to draw into, and shows the picture in its raw image.
class RawImageSizeFitter : public Component {
    COMPONENT(RawImageSizeFitter, Component)
public:
    static constexpr bool kNeedsRect = true;

protected:
    void OnStart() override;

private:
    Routine Fit();

    Handle<RectTransform> rect_;
    Handle<RawImage> image_;
    Handle<Camera> camera_;
};

}  // namespace morvelle
