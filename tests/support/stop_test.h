#pragma once

#include <source_location>
#include <string>

namespace morvelle {

/// Fails the running test at `where`, the line of the test that called a support function, and ends the test
/// there as an ASSERT in its own body would: the steps after a failed one would only fail for its sake.
[[noreturn]] void StopTestAt(const std::source_location& where, const std::string& message);

}  // namespace morvelle
