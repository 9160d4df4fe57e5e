/*
 * Runs the start sequence: wait for the host, fetch the start configuration, apply it, offer an
 * update if one is due, then open the login view. The requests and dialogs answer through
 * callbacks bound to this view. Every path to login goes through NextStep, which passes on the
 * configuration that OnStartConfig stored. If the fetch fails, a dialog is shown and the app
 * quits.
 */
#include "screens/lobby/update/ui_check_for_updates.h"

#include "app/build_settings.h"
#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "frame/extensions_string.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/call_manager.h"
#include "screens/lobby/update/start_settings.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_CheckForUpdates)

void UI_CheckForUpdates::OnCreate() {
    Base::OnCreate();
    UIRoot::Instance()->MatchWidthOrHeight(1);
}

void UI_CheckForUpdates::OnStart() {
    StartRoutine(CheckForUpdates());
}

Routine UI_CheckForUpdates::CheckForUpdates() {
    // The later steps show their dialogs through CallManager, so nothing is requested until it is
    // ready.
    co_await Until([] { return CallManager::Instance()->IsReady(); });
    DollServiceManager::Instance()->StartConfig({this, &UI_CheckForUpdates::OnStartConfig},
                                                {this, &UI_CheckForUpdates::OnStartConfigFailed});
}

void UI_CheckForUpdates::OnStartConfig(const StartConfig& sc,
                                       const std::vector<StartConfigSetting>& setting) {
    // Stored before anything else, because NextStep reads it and may run within this call.
    startConfig = sc;
    GameManager& game = *GameManager::Instance();
    game.sharePicURL = ExtensionsString::IsNullOrWhiteSpace(sc.SharePicURL) ? Settings().defaultSharePicture
                                                                            : sc.SharePicURL;
    game.coverMaskPicURL = sc.CoverMaskPicURL;

    // The conditional yields a temporary optional, which the reference keeps alive until the
    // function ends. It is empty both without update data and without an Android entry.
    const auto& latest = sc.Update ? sc.Update->LatestAndroidInfo : std::nullopt;
    // An update is offered only when the entry asks for the check and its version is later than
    // the running one. With 1.2.0 on both sides the start goes straight on.
    if (latest && latest->CheckNew && IsNewerVersion(latest->Version, Engine::Get().config.appVersion)) {
        OfferUpdate(*latest);
    } else {
        NextStep();
    }
    // These touch only the app's settings: the view may be closing already.
    ApplyAutoExchangeDays(setting);
    ApplyCommonConfig(setting);
}

void UI_CheckForUpdates::OfferUpdate(const StartConfig_Update_Info& latest) {
    // A forced update has a single button, and any other answer returns before NextStep, so login
    // is not opened. An optional update goes on to login whichever way it is answered.
    if (latest.IsForce) {
        CallManager::Instance()->Alert("发现新版本", latest.Info, "立即更新",
                                       {this, [this, latest](int which) {
                                            // `latest` is captured by value in both dialogs, since
                                            // the answer may come after the caller's local
                                            // optional has gone.
                                            if (which != CallManager::kPositive) return;
                                            OpenStorePage(latest);
                                            NextStep();
                                        }});
        return;
    }
    CallManager::Instance()->Alert("发现新版本", latest.Info, "立即更新", "暂不更新",
                                   {this, [this, latest](int which) {
                                        if (which == CallManager::kPositive) OpenStorePage(latest);
                                        NextStep();
                                    }});
}

// The address may contain {channelId}, which is replaced by the app's channel before it is opened.
void UI_CheckForUpdates::OpenStorePage(const StartConfig_Update_Info& latest) const {
    // The device hands only web addresses to the browser, never a file or a command.
    Use<Device>().OpenUrl(ReplaceAll(latest.Address, "{channelId}", DollService::Instance()->channel));
}

// Every error code is treated alike: there is no retry, and any answer to the dialog quits the
// app.
void UI_CheckForUpdates::OnStartConfigFailed(int /*errorCode*/) {
    CallManager::Instance()->Alert("提示", "无法与服务器建立链接", "确定",
                                   {this, [](int) { Engine::Get().Quit(); }});
}

void UI_CheckForUpdates::NextStep() {
    // Relies on `startConfig` having been set, so this must not be called before the configuration
    // has arrived.
    UIManager::Instance()->OpenView("UI/UI_Login", Tuple::Create(startConfig));
    Close(false);
}

}  // namespace morvelle
