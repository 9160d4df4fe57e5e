#pragma once

#include "desktop/host/desktop_host.h"

namespace morvelle::desktop {

/// Makes the engine's host the desktop's, for as long as the engine runs.
DesktopHost& InstallHost(engine::Engine& engine, const HostOptions& options);

}  // namespace morvelle::desktop
