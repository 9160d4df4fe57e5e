#include "frame/widgets/virtualizing_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/engine.h"

namespace morvelle {

DESCRIBE(VirtualizingScrollRect, FIELDS(snap, dimensions, onFillData), ACTIONS(NextPage, PrevPage))

namespace {

constexpr float kPullRate = 7.5f;
/// Closer than a canvas unit, the pull moves the pictures by less than a pixel of a phone's screen: those
/// last steps would only redraw what looks the same.
constexpr float kArrivalDistance = 1;
constexpr float kShortestSwipe = 10;

}  // namespace

void VirtualizingScrollRect::OnCreate() {
    m_ScrollRect = Get<ScrollRect>();
    for (Node* child : Content().Children()) childs.emplace_back(child);
    m_ScrollRect->onBeginDrag.Listen({this, &VirtualizingScrollRect::OnBeginDrag});
    m_ScrollRect->onDrag.Listen({this, &VirtualizingScrollRect::OnDrag});
    m_ScrollRect->onEndDrag.Listen({this, &VirtualizingScrollRect::OnEndDrag});
}

void VirtualizingScrollRect::OnEnable() {
    // Hiding the carousel ends the routine, so it may take more than one start.
    if (!laidOut_) StartRoutine(LayOutFirstPage());
}

Routine VirtualizingScrollRect::LayOutFirstPage() {
    co_await EndOfFrame();
    m_scrollStartPosition = Content().LocalPosition().x;
    if (!childs.empty()) firstPagePosition_ = childs.front()->LocalPosition();
    laidOut_ = true;
    ScreenChange();
}

void VirtualizingScrollRect::SetCurrentPage(int page) {
    if (page == m_currentPage) return;
    m_previousPage = std::exchange(m_currentPage, page);
    if (!m_lerp) ScreenChange();
}

void VirtualizingScrollRect::TurnBy(int pages) {
    m_previousPage = std::exchange(m_currentPage, m_currentPage + pages);
    ScrollToClosestElement();
    ScreenChange();
}

void VirtualizingScrollRect::ScrollToClosestElement() {
    GetPositionForPage(m_currentPage, m_lerpTarget);
    m_lerp = true;
}

void VirtualizingScrollRect::GetPositionForPage(int page, Vec3& target) const {
    target.x = m_scrollStartPosition - static_cast<float>(page) * dimensions.x;
}

int VirtualizingScrollRect::GetPageForPosition(Vec3 pos) const {
    return static_cast<int>(std::lrint((m_scrollStartPosition - pos.x) / dimensions.x));
}

void VirtualizingScrollRect::ScreenChange() {
    if (!laidOut_) return;
    const int count = static_cast<int>(childs.size());
    std::vector<Handle<Node>> leftToRight;
    for (int page = m_currentPage - 1; page < m_currentPage - 1 + count; ++page) {
        Node& child = *leftToRight.emplace_back(childs[(page % count + count) % count]);
        // Placed by its page, not by its neighbour, so that a leap of several pages lands right too.
        child.SetLocalPosition(firstPagePosition_ + Vec3(static_cast<float>(page) * dimensions.x, 0, 0));
    }
    onFillData.Raise(m_currentPage, leftToRight);
}

void VirtualizingScrollRect::OnUpdate() {
    if (m_lerp) {
        Pull();
    } else if (m_ScrollRect->velocity == Vec2(0) && !isDragging && !isSettled) {
        ScrollToClosestElement();
    }
}

void VirtualizingScrollRect::Pull() {
    Vec3 position = Content().LocalPosition();
    position.x = Lerp(position.x, m_lerpTarget.x, std::min(Time().delta * kPullRate, 1.f));
    // Thousands of pages on, a float can no longer take the last small steps.
    const bool stalled = Time().delta > 0 && position.x == Content().LocalPosition().x;
    if (stalled || std::abs(position.x - m_lerpTarget.x) < kArrivalDistance) {
        position.x = m_lerpTarget.x;
        isSettled = true;
        m_lerp = false;
    }
    Content().SetLocalPosition(position);
}

void VirtualizingScrollRect::OnBeginDrag() {
    isDragging = true;
    isSettled = false;
    m_dragStartPosition = Content().LocalPosition();
}

void VirtualizingScrollRect::OnDrag() {
    m_lerp = false;
    SetCurrentPage(GetPageForPosition(Content().LocalPosition()));
}

void VirtualizingScrollRect::OnEndDrag() {
    isDragging = false;
    const float moved = Content().LocalPosition().x - m_dragStartPosition.x;
    if (std::abs(moved) < kShortestSwipe || std::abs(moved) >= dimensions.x * 0.5f) return;
    m_ScrollRect->StopMovement();
    TurnBy(moved < 0 ? 1 : -1);
}

}  // namespace morvelle
