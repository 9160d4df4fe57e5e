#pragma once

#include <string>

namespace morvelle::desktop {

/// What the desktop host is told by the command line.
struct HostOptions {
    /// The store code that the host reports, such as "c1004"; empty for the app's own login and pay.
    std::string channel;
    /// Where a confirmed payment is settled. Empty for the server that the build settings name.
    std::string apiAddress;
};

}  // namespace morvelle::desktop
