#include "frame/game_manager.h"

#include "app/build_settings.h"
#include "engine/core/describe.h"

namespace morvelle {

DESCRIBE(GameManager, FIELDS(gameRoot, gameCameraAxis, gameCameraInit, craneMachineFloor, ropeStart, ropeEnd,
                             ropesRoot, bgs))

GameManager::GameManager() : contactURL(Settings().apiAddress + "/contact.html") {}

void GameManager::OnCreate() {}

void GameManager::UpdateBackground() {
    if (enableDollBackground) return;
    for (const auto& background : bgs) background->SetActive(false);
}

}  // namespace morvelle
