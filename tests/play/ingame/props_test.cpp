#include "play/ingame/props.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/random.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

class PropsTest : public EngineTest {};

TEST_F(PropsTest, RandomRotationsFavourNoOrientation) {
    // Uniform rotations spread the turned up axis evenly: a tenth of it ends within 0.1 of a pole.
    constexpr int kProps = 4000;
    int nearAPole = 0;
    for (int i = 0; i < kProps; ++i) {
        Node& prop = Scene().AddChild("prop");
        prop.Add<RandomRotation>();
        if (std::abs(glm::rotate(prop.localRotation, Vec3(0, 1, 0)).y) > 0.9f) ++nearAPole;
        prop.Destroy();
    }
    EXPECT_NEAR(static_cast<double>(nearAPole) / kProps, 0.1, 0.015);
}

TEST_F(PropsTest, AGestureKeepsWhereThePointerWasWhenTheDragBegan) {
    SimpleGesture& gesture = Scene().AddChild("gesture").Add<SimpleGesture>();
    gesture.OnBeginDrag({.position = {120, 40}, .pressPosition = {100, 40}});
    EXPECT_EQ(gesture.m_dragStartPosition, Vec2(120, 40));
}

}  // namespace
}  // namespace morvelle
