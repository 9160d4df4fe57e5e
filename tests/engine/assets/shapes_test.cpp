#include "engine/assets/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

/// Where the picture lies on a rounded box's front: the picture coordinates of its flat part's corners.
std::pair<Vec2, Vec2> FrontPicture(const Mesh& box) {
    Vec2 low(2), high(-1);
    for (const Vertex& vertex : box.Vertices()) {
        if (vertex.normal != Vec3(0, 0, -1)) continue;
        low = glm::min(low, vertex.uv);
        high = glm::max(high, vertex.uv);
    }
    return {low, high};
}

TEST(ShapesTest, ARoundedBoxTurnsSmallRoundingInFewStepsAndShowsItsPictureAsWithMany) {
    const ShapeParameters sharp{Shape::RoundedBox, {6, 4, 0.5f}, 0.04f};
    ShapeParameters soft = sharp;
    soft.radius = 0.4f;
    const Mesh few = MakeShape(sharp), many = MakeShape(soft);
    EXPECT_LT(few.Indices().size() * 3, many.Indices().size()) << "a long box with small rounding";
    const auto [fewLow, fewHigh] = FrontPicture(few);
    const auto [manyLow, manyHigh] = FrontPicture(many);
    EXPECT_EQ(fewLow, manyLow);
    EXPECT_EQ(fewHigh, manyHigh);
}

}  // namespace
}  // namespace engine
