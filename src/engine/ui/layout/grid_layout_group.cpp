/*
 * Sizes and places the members of a grid whose cells share one size, filling a row before it
 * starts the next.
 */
#include "engine/ui/layout/grid_layout_group.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace engine {

DESCRIBE(GridLayoutGroup, FIELDS(cellSize, spacing, columns))

float GridLayoutGroup::Preferred(int axis) const {
    return Span(axis, static_cast<int>(Members().size())) + Padding(axis);
}

void GridLayoutGroup::PlaceMembers(int axis) {
    const auto members = Members();
    const int count = static_cast<int>(members.size()), perRow = ColumnCount();
    const float start = Start(axis, Span(axis, count));
    for (int i = 0; i < count; ++i) {
        const auto cell = static_cast<float>(axis == 0 ? i % perRow : i / perRow);
        Place(*members[i], axis, start + cell * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) return columns;
    constexpr float kRoundingSlack = 0.01f;
    const float pitch = std::max(cellSize.x + spacing.x, 1.f);
    // A row of n cells has n - 1 gaps, so one more spacing makes it n whole pitches: room 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3. The slack keeps a rounding error from
    // costing the last column.
    return std::max(static_cast<int>((Room(0) + spacing.x + kRoundingSlack) / pitch), 1);
}

float GridLayoutGroup::Span(int axis, int memberCount) const {
    const int perRow = ColumnCount();
    // Rows round up: 7 members in 3 columns take 3 rows.
    const auto cells = static_cast<float>(axis == 0 ? perRow : (memberCount + perRow - 1) / perRow);
    return std::max(cells * (cellSize[axis] + spacing[axis]) - spacing[axis], 0.f);
}

}  // namespace engine
