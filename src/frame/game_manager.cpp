/*
 * Holds the app's shared settings and applies them to the scene. Sound switches go to the settings
 * and the audio sources together, and mail marks are stored under the id of the signed-in user.
 * After a sign-in, a routine spreads the less urgent requests over time and stops once the session
 * has changed.
 */
#include "frame/game_manager.h"

#include <algorithm>

#include "app/build_settings.h"
#include "engine/core/describe.h"
#include "engine/platform/audio.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr float kMusicVolume = 0.3f;
constexpr float kGameVolume = 0.6f;
constexpr float kEffectVolume = 1;
/// Devices with more memory than this get the better textures.
constexpr int kHighLevelMegabytes = 3000;

// A source that is not set is skipped, so the setting can still be changed and saved without it.
void SetVolume(const Handle<AudioSource>& source, float volume) {
    if (source) source->SetVolume(volume);
}

}  // namespace

DESCRIBE(GameManager, FIELDS(gameRoot, gameCamera, gameCameraAxis, gameCameraInit, craneMachineFloor,
                             ropeStart, ropeEnd, ropesRoot, bgs, audioBG, audioSFX, audioGame))

GameManager::GameManager() : contactURL(Settings().apiAddress + "/contact.html") {}

// The settings must be loaded before the two setters read them. They are not saved again, having
// just been read.
void GameManager::OnCreate() {
    gSettings = GlobalSettings::Load();
    SetMusic(gSettings.isMusicOn, false);
    SetSfx(gSettings.isSfxOn, false);
    // The limit itself counts as low: 3000 gives 0, 3001 gives 1.
    _level = Use<Device>().systemMemoryMegabytes > kHighLevelMegabytes ? 1 : 0;
    payWays = {"wechatpay", "alipay"};
}

void GameManager::SetMusic(bool isOn, bool save) {
    gSettings.isMusicOn = isOn;
    SetVolume(audioBG, isOn ? kMusicVolume : 0);
    if (save) gSettings.Save();
}

// One switch governs two sources, each with its own volume when on.
void GameManager::SetSfx(bool isOn, bool save) {
    gSettings.isSfxOn = isOn;
    SetVolume(audioGame, isOn ? kGameVolume : 0);
    SetVolume(audioSFX, isOn ? kEffectVolume : 0);
    if (save) gSettings.Save();
}

// Needs loggedUserId to be set already, since the record is looked up by it.
void GameManager::LoadMailboxInfo() {
    mailboxInfo = MailboxInfo::Load(DollServiceManager::Instance()->loggedUserId);
}

// An id already in the list is not added twice, but the record is written either way.
void GameManager::RememberMail(std::vector<int>& list, int mailId) {
    if (std::ranges::find(list, mailId) == list.end()) list.push_back(mailId);
    mailboxInfo.Save(DollServiceManager::Instance()->loggedUserId);
}

// The requests go out about 1, 1.5 and 2 seconds after the start, with the session checked again
// after each wait.
Routine GameManager::CSendUnimportantRequests() {
    DollServiceManager& server = *DollServiceManager::Instance();
    // The asks are the session's that the sign-in began. Once the player has left it, before the lobby
    // opened, they would be refused, or made again for the next player's session, which asks its own.
    const std::shared_ptr<const LoginResponse> session = server.loginResponse;
    // The captured pointer keeps the old session alive, so a new one cannot take its address and
    // pass for it.
    const auto ended = [&server, session] { return server.loginResponse != session; };
    co_await Seconds(1);
    if (ended()) co_return;
    const DateTime firstCatches = DateTime::FromLocal({.year = 2017, .month = 10, .day = 1});
    server.CatchHistory(
        firstCatches, Time().Calendar().PlusDays(1), {1, 2, 3, 4, 5}, 0, 1000, false,
        {&server, [&server](const CaughtDolls& caught) { server.catchedHistoryList = caught; }});
    co_await Seconds(0.5);
    if (ended()) co_return;
    server.GetFreeMailStamps({});
    co_await Seconds(0.5);
    if (ended()) co_return;
    if (const Handle<NetworkAssetsManager> pictures = NetworkAssetsManager::Instance()) {
        pictures->SetAsyncTexture(
            sharePicURL, {&server, [&server](TexturePtr picture) { server.shareBG = std::move(picture); }});
    }
}

// This hides and never shows: with the switch on, the backgrounds stay as they are.
void GameManager::UpdateBackground() {
    if (enableDollBackground) return;
    for (const auto& background : bgs) background->SetActive(false);
}

}  // namespace morvelle
