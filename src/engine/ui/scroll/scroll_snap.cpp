/*
 * Keeps a horizontal view on whole pages. Releasing a drag picks a page, Glide then springs the
 * content toward that page's resting position, and UpdateLayout puts it there at once. They share
 * `page_`: GoToPage only changes that number and tells the listeners, and the motion follows from
 * it. Until UpdateLayout has counted the pages, GoToPage can choose nothing but page 0.
 */
#include "engine/ui/scroll/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/engine.h"

namespace engine {

DESCRIBE(ScrollSnap, FIELDS(onPageChanged), ACTIONS(GoToPage, NextPage, PreviousPage))

namespace {

constexpr float kFlickSpeed = 400;
constexpr float kMaxGlideSpeed = 3000;  // Any faster and the spring would carry it past the page.

}  // namespace

ScrollSnap::ScrollSnap() {
    horizontal = true;
    vertical = false;
}

bool ScrollSnap::IsMovingToPage() const {
    return !IsDragging() && std::abs(content->anchoredPosition.x - RestingPosition()) > 0.5f;
}

void ScrollSnap::GoToPage(int page) {
    // With no pages the inner max keeps the upper bound at 0, so the bounds stay in order.
    page = std::clamp(page, 0, std::max(pageCount_ - 1, 0));
    if (std::exchange(page_, page) != page) onPageChanged.Raise(page);
}

void ScrollSnap::UpdateLayout() {
    const float width = Viewport().Width();
    pageCount_ = 0;
    for (Node* child : content->Children()) {
        RectTransform* page = child->AsRect();
        if (!page || !page->IsActive()) continue;
        page->anchorMin.x = page->anchorMax.x = 0;
        page->sizeDelta.x = width;
        // The pivot shifts the anchor point within the page: at width 300 and pivot 0.5 the third
        // page sits at 750.
        page->anchoredPosition.x = (static_cast<float>(pageCount_++) + page->pivot.x) * width;
    }
    content->anchorMin.x = content->anchorMax.x = content->pivot.x = 0;
    content->sizeDelta.x = static_cast<float>(pageCount_) * width;
    // Clamps again, since the current page may be gone; listeners hear if the number changes.
    GoToPage(page_);
    content->anchoredPosition.x = RestingPosition();
    StopMovement();
}

void ScrollSnap::OnReleased() {
    // Pages scrolled so far, as a fraction. At 1.4 a slow release rounds to 1, while a leftward
    // flick goes up to 2.
    const float pages = (Range(0).max - content->anchoredPosition.x) / std::max(Viewport().Width(), 1.f);
    const bool flicked = std::abs(velocity.x) > kFlickSpeed;
    const float chosen = !flicked ? std::round(pages) : velocity.x < 0 ? std::ceil(pages) : std::floor(pages);
    velocity.x = std::clamp(velocity.x, -kMaxGlideSpeed, kMaxGlideSpeed);
    GoToPage(static_cast<int>(chosen));
}

ScrollMotion ScrollSnap::Glide(int, ScrollMotion motion) const {
    return SpringToward(motion, RestingPosition(), Time().delta);
}

float ScrollSnap::RestingPosition() const {
    return Range(0).max - static_cast<float>(page_) * Viewport().Width();
}

}  // namespace engine
