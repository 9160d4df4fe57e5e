#pragma once

#include <string>
#include <vector>

namespace morvelle::bench {

/// What a child run of this program printed last, and the highest resident memory it had, in megabytes.
struct ChildRun {
    std::string lastLine;
    double peakMegabytes = 0;
};

/// Runs this program again with those arguments until it ends. Throws when it fails.
ChildRun RunSelfToEnd(const std::vector<std::string>& arguments);

/// Runs this program again with those arguments and gives the last line that it printed. Throws when it
/// fails.
inline std::string RunSelf(const std::vector<std::string>& arguments) {
    return RunSelfToEnd(arguments).lastLine;
}

}  // namespace morvelle::bench
