#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace morvelle {

/// Sets the process-wide switches when the app starts, and starts the scripting side at the end of the
/// first frame, once the host bridge is bound: analytics, the offline warning, the main Lua environment,
/// the bundle manifest and the scripts' globals `uiRoot` and `uiManager`.
class AppEntry : public Component {
    COMPONENT(AppEntry, Component)

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine Start();
};

}  // namespace morvelle
