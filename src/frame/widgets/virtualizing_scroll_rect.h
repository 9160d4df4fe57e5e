#pragma once

#include "engine/ui/scroll/scroll_rect.h"
#include "frame/prelude.h"

namespace morvelle {

/// The page, and the page objects from left to right: element i shows page - 1 + i.
using FillDataEvent = Event<int, const std::vector<Handle<Node>>&>;

/// A carousel without end in either direction, made of the few children of a scroll view's content. They are
/// moved around as the pages change, and `onFillData` has them refilled.
///
/// It sits beside a horizontal, unrestricted `ScrollRect`. Page p is shown by child p modulo their number.
class VirtualizingScrollRect : public Component {
    COMPONENT(VirtualizingScrollRect, Component)
public:
    bool snap = false;
    Vec2 dimensions{750, 250};  ///< Of one page.
    bool isDragging = false;
    bool isSettled = true;  ///< False from the start of a drag until the content rests on a page.
    FillDataEvent onFillData;

    int currentPage() const { return m_currentPage; }
    void SetCurrentPage(int page);

    void NextPage() { TurnBy(1); }
    void PrevPage() { TurnBy(-1); }
    void ScrollToClosestElement();

    void GetPositionForPage(int page, Vec3& target) const;
    int GetPageForPosition(Vec3 pos) const;
    /// Lays the children out around the current page and raises `onFillData`.
    void ScreenChange();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    Routine LayOutFirstPage();
    void TurnBy(int pages);
    void Pull();

    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();

    RectTransform& Content() const { return *m_ScrollRect->content; }

    bool m_lerp = false;  ///< The content is being pulled to `m_lerpTarget`.
    Handle<ScrollRect> m_ScrollRect;
    Vec3 m_lerpTarget{0};
    float m_scrollStartPosition = 0;  ///< The content's x on page 0.
    Vec3 m_dragStartPosition{0};
    int m_previousPage = -1;
    int m_currentPage = 0;
    std::vector<Handle<Node>> childs;

    Vec3 firstPagePosition_{0};  ///< Within the content.
    bool laidOut_ = false;
};

}  // namespace morvelle
