#include "frame/widgets/size_fitters.h"

#include "engine/core/describe.h"

namespace morvelle {

DESCRIBE(SimpleContentSizeFitter)
DESCRIBE(RectTransfromSizeFitter, FIELDS(padding))

void SimpleContentSizeFitter::OnCreate() {
    m_Rect = &rect();
    m_GridLayoutGroup = Get<GridLayoutGroup>();
}

void SimpleContentSizeFitter::OnLateUpdate() {
    // Every frame, because a tile that is added changes no dimension that could announce it.
    m_Rect->SetHeight(m_GridLayoutGroup->PreferredHeight());
}

void RectTransfromSizeFitter::OnStart() {
    if (const RectTransform* parent = node().Parent()->AsRect())
        rect().SetSize(parent->Size() - Vec2(padding[0] + padding[1], padding[2] + padding[3]));
}

}  // namespace morvelle
