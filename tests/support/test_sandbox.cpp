#include "support/test_sandbox.h"

#include <fmt/format.h>
#include <chrono>
#include <thread>

#include "support/stop_test.h"

namespace morvelle {

void TestSandbox::ClearFaults(std::source_location caller) {
    Sandbox::ClearFaults();
    // The server's threads wake to the clearing at once; the bound only keeps a broken sandbox from hanging
    // the test.
    constexpr int kMostMilliseconds = 5000;
    for (int waited = 0; Held() > 0; ++waited) {
        if (waited == kMostMilliseconds)
            StopTestAt(
                caller,
                fmt::format("the sandbox still holds {} requests after its faults were cleared", Held()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace morvelle
