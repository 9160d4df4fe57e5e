#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine {

/// Puts the children into cells of one size, row by row.
class GridLayoutGroup : public LayoutGroup {
    COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 0;  ///< 0 for as many as fit.

    float Preferred(int axis) const override;

private:
    void PlaceMembers(int axis) override;
    int ColumnCount() const;
    /// The size of the block of cells, without padding.
    float Span(int axis, int memberCount) const;
};

}  // namespace engine
