#pragma once

#include <string>

namespace engine {

/// What a command that a test ran did.
struct Outcome {
    int exitCode = -1;   ///< -1 when it did not end by exiting.
    std::string output;  ///< Standard output and error together.
};

/// Runs a shell command to its end, with its standard error joined to its standard output.
Outcome RunCommand(const std::string& command);

}  // namespace engine
