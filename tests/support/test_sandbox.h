#pragma once

#include <source_location>

#include "sandbox/sandbox.h"

namespace morvelle {

/// The sandbox as the app's tests use it. While the sandbox holds a request back, the app's frames do not
/// wait for answers, and a request that `Sandbox::ClearFaults` let go still counts as held until the server's
/// thread wakes to it: frames run then would not wait for its answer. So here clearing the faults returns
/// only once the server has every request that it held in hand, and a test may wait for the answers at once.
class TestSandbox : public sandbox::Sandbox {
public:
    using Sandbox::Sandbox;

    /// Withdraws the faults not yet met, lets the held and delayed requests go on, and waits until the
    /// server has taken them up; a failure, and the end of the test, when it never does.
    void ClearFaults(std::source_location caller = std::source_location::current());
};

}  // namespace morvelle
