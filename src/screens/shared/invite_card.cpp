/*
 * Finds the invite page on the screenshot canvas, fills it from the session and only then captures
 * it, since the picture shows whatever the page holds at that moment.
 */
#include "screens/shared/invite_card.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/player_name.h"
#include "frame/utils_common.h"
#include "host/screen_shot_manager.h"
#include "host/share_invite_page.h"
#include "server/doll_service_manager.h"

namespace morvelle::InviteCard {

std::string DisplayName() {
    const auto& profile = DollServiceManager::Instance()->loginResponse;
    // Before login there is no profile, so an empty name goes in and `PlayerName` supplies the one
    // shown.
    return PlayerName(profile ? profile->name : "");
}

namespace {

void Fill(Share_InvitePage& page) {
    const DollServiceManager& session = *DollServiceManager::Instance();
    page.Get<Image>()->sprite = session.shareBG;
    page.Avatar->sprite = session.avatar ? session.avatar : session.avatarDefault;
    page.Name->text = DisplayName();
    page.QRCode->sprite = UtilsCommon::CreateQRCodeSprite(session.GetWebPageUrl());
}

}  // namespace

void Capture(Callback<const std::string&> onSaved) {
    ScreenShotManager& shots = *ScreenShotManager::Instance();
    Node* pageNode = shots.screenShotCanvas->node().Find("Share_InvitePage");
    Share_InvitePage* page = pageNode ? pageNode->Get<Share_InvitePage>() : nullptr;
    // Without the page nothing is captured and `onSaved` is not called, so a caller cannot count
    // on an answer.
    if (!page) {
        Log::Error("The share canvas has no invite page.");
        return;
    }
    Fill(*page);
    // The wrapper has no owner of its own; the caller's callback, moved into it, still carries its
    // owner. The texture is ignored and just the path passed on.
    shots.CaptureScreen(
        Engine::Get().screenSize,
        ScreenShotManager::OnCaptured::Unowned(
            [onSaved = std::move(onSaved)](const TexturePtr&, const std::string& path) { onSaved(path); }));
}

}  // namespace morvelle::InviteCard
