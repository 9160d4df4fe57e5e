/*
 * Reads facts about the machine once, at construction, and opens web addresses in the browser.
 */
#include "engine/platform/device.h"

#include <SDL_cpuinfo.h>
#include <SDL_error.h>
#include <SDL_misc.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/engine.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

bool AnyInterfaceIsUp() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    bool up = false;
    // One running interface is enough.
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next)
        up |= (entry->ifa_flags & IFF_RUNNING) != 0;
    freeifaddrs(first);
    return up;
}

}  // namespace

Device::Device() {
    // Leaves the defaults from the header, so headless runs do not depend on the machine.
    if (Engine::Get().config.headless) return;
    systemMemoryMegabytes = SDL_GetSystemRAM();
    networkReachable = AnyInterfaceIsUp();
}

void Device::OpenUrl(const std::string& address) {
    // Addresses come from the server, and the desktop would as readily open a local file or program.
    const std::string lower = ToLowerAscii(address);
    if (!lower.starts_with("http://") && !lower.starts_with("https://"))
        return Log::Error("Not a web address: {}", address);

    // Recorded before the attempt, so an address that the desktop fails to open is listed too.
    openedUrls.push_back(address);
    if (!Engine::Get().config.headless && SDL_OpenURL(address.c_str()) != 0)
        Log::Error("Cannot open {}: {}", address, SDL_GetError());
}

}  // namespace engine
