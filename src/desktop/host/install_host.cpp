/*
 * Creates the desktop host within the engine, hands it its options and connects it to the host
 * port.
 */
#include "desktop/host/install_host.h"

namespace morvelle::desktop {

DesktopHost& InstallHost(engine::Engine& engine, const HostOptions& options) {
    DesktopHost& host = engine.Use<DesktopHost>();
    host.options = options;
    engine.Use<engine::HostPort>().activity = &host;
    return host;
}

}  // namespace morvelle::desktop
