#include "engine/render/renderer.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "frame/game_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"

namespace morvelle {
namespace {

class LobbyStill : public LobbyTest {};

TEST_F(LobbyStill, IsNotDrawnAgainOnceTheBannerRests) {
    engine::Renderer& renderer = Use<engine::Renderer>();
    renderer.DrawOffscreen();
    // A notice slides in at a moment of its own choosing; this is about what should not move at all.
    GameManager::Instance()->enableNotification = false;
    EnterLobby();
    ASSERT_FALSE(Home().promptOfCharge->IsActive());
    Wait(2);
    // The banner turns on its timer; the frames that count are those after it comes to rest.
    const engine::Handle<engine::RectTransform> pages = Home().homeSlider->content;
    const auto moves = [&] {
        const float x = pages->LocalPosition().x;
        Wait(1 / 60.0);
        return pages->LocalPosition().x != x;
    };
    for (int frame = 0; frame < 360 && !moves(); ++frame) continue;
    for (int frame = 0; frame < 360 && moves(); ++frame) continue;
    ASSERT_FALSE(moves());
    const auto drawn = renderer.Stats().redraws;
    for (int frame = 0; frame < 90; ++frame) Wait(1 / 60.0);
    EXPECT_EQ(renderer.Stats().redraws, drawn);
}

}  // namespace
}  // namespace morvelle
