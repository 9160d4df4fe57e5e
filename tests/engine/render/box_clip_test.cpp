/*
 * Clips triangles to the box from -1 to 1 with ClipToBox, which changes the polygon in place and
 * leaves it empty when nothing is kept. Each case compares the bounds of the result, not its
 * points, so their order and number are free.
 */
#include "engine/render/box_clip.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace engine::gl {
namespace {

using morvelle::ByName;
using morvelle::NamedCase;

/// A triangle cut by the unit box about the origin, and the box about what is kept.
struct Cut : NamedCase {
    std::vector<Vec3> triangle;
    bool keepsAny;
    // Left at zero, and not looked at, when nothing is kept.
    Vec3 low{0}, high{0};
};

class BoxClip : public testing::TestWithParam<Cut> {};

TEST_P(BoxClip, KeepsThePartWithinTheBox) {
    const Cut& cut = GetParam();
    std::vector<Vec3> polygon = cut.triangle;
    ClipToBox(polygon, Vec3(-1), Vec3(1));
    ASSERT_EQ(!polygon.empty(), cut.keepsAny);
    if (!cut.keepsAny) return;
    Vec3 low = polygon.front(), high = low;
    for (const Vec3& point : polygon) {
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(point), Vec3(1.0001f))));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    EXPECT_NEAR(glm::distance(low, cut.low), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(high, cut.high), 0, 1e-5f);
}

// In the corner case the triangle's bounds overlap the box, but its nearest edge runs along x + y
// = 2.2, beyond the corner at 1 + 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Triangles, BoxClip,
    testing::Values(
        Cut{{"WhollyWithin"},
            {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}},
            true,
            {-0.5f, 0, 0},
            {0.5f, 0.5f, 0}},
        Cut{{"WhollyBeyondOneSide"}, {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, false},
        Cut{{"PastACornerThatItsBoxTakesIn"}, {{1.9f, 0.3f, 0}, {0.3f, 1.9f, 0}, {3, 3, 0}}, false},
        Cut{{"CrossingOneSide"}, {{0, 0, 0}, {2, 0, 0}, {0, 0.5f, 0}}, true, {0, 0, 0}, {1, 0.5f, 0}},
        Cut{{"LargerThanTheBox"}, {{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}}, true, {-1, -1, 0}, {1, 1, 0}},
        Cut{{"TouchingASide"}, {{1, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}}, true, {1, 0, 0}, {1, 0.5f, 0}}),
    ByName());

}  // namespace
}  // namespace engine::gl
