#pragma once

#include <string>
#include <vector>

namespace morvelle::bench {

/// Runs this program again with those arguments and gives the last line that it printed. Throws when it
/// fails.
std::string RunSelf(const std::vector<std::string>& arguments);

}  // namespace morvelle::bench
