#pragma once

#include <string>

namespace morvelle::bench {

/// The median CPU cost of a frame of a scrolling list, in milliseconds: logic, layout and the painter's
/// batching.
struct ListScrollCost {
    double few = 0;   ///< 100 records.
    double many = 0;  ///< 10,000 records.
};

/// Scrolls both lists the same way, by the wheel, down and back, `passes` times. The list's template lies in
/// `templateDir`.
ListScrollCost MeasureListScroll(int passes, const std::string& packageDir, const std::string& templateDir);

}  // namespace morvelle::bench
