#pragma once

#include "engine/ui/scroll/scroll_rect.h"

namespace engine {

/// A horizontal scroll view that rests on whole pages. The pages are the shown children of the content, each
/// as wide as the viewport; on page n the content's left edge lies n widths left of the viewport's.
class ScrollSnap : public ScrollRect {
    COMPONENT(ScrollSnap, ScrollRect)
public:
    ScrollSnap();

    /// Raised with the new page as soon as it is chosen.
    Event<int> onPageChanged;

    int CurrentPage() const { return page_; }
    /// Whether it is gliding to the current page.
    bool IsMovingToPage() const;

    void GoToPage(int page);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }
    /// Lines the pages up, after some were added or removed, and shows the current one at once.
    void UpdateLayout();

    bool OnWheel(Vec2) override { return false; }

protected:
    void OnStart() override { UpdateLayout(); }
    void OnReleased() override;
    ScrollMotion Glide(int axis, ScrollMotion motion) const override;

private:
    float RestingPosition() const;

    int page_ = 0;
    int pageCount_ = 0;
};

}  // namespace engine
