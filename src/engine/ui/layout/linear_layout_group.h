#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine {

/// Puts the children one after another along an axis.
class LinearLayoutGroup : public LayoutGroup {
    COMPONENT(LinearLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    /// Gives every child an equal share of the length, as tabs have.
    bool equalShares = false;

    float Preferred(int axis) const override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    void PlaceMembers(int axis) override;
    float BaseLength(const RectTransform& child) const;
    void ArrangeAlong();
    void ArrangeAcross();

    int axis_;
};

/// A row. A child that was given no height fills the row's.
class HorizontalLayoutGroup : public LinearLayoutGroup {
    COMPONENT(HorizontalLayoutGroup, LinearLayoutGroup)
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

/// A column. A child that was given no width fills the column's.
class VerticalLayoutGroup : public LinearLayoutGroup {
    COMPONENT(VerticalLayoutGroup, LinearLayoutGroup)
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
