#pragma once

#include "engine/ui/layout/grid_layout_group.h"
#include "frame/prelude.h"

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

}  // namespace morvelle
