#pragma once

#include "frame/view_kinds.h"
#include "server/records/start_config.h"

namespace morvelle {

/// The first screen of every run: it fetches the start configuration, spreads it over the app, offers a
/// newer version, and hands the configuration on to the login screen.
class UI_CheckForUpdates : public StillView {
    COMPONENT(UI_CheckForUpdates, StillView)

public:
    static constexpr const char* VIEW_PATH = "UI/UI_CheckForUpdates";

    StartConfig startConfig;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Routine CheckForUpdates();
    void OnStartConfig(const StartConfig& sc, const std::vector<StartConfigSetting>& setting);
    /// Offers the update if there is one, and goes on to the login screen when the player lets it.
    void OfferUpdate(const StartConfig_Update_Info& latest);
    void OpenStorePage(const StartConfig_Update_Info& latest) const;
    void OnStartConfigFailed(int errorCode);
    void NextStep();
};

}  // namespace morvelle
