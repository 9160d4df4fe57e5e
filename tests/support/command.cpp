/*
 * Runs a command through the shell with popen, collecting its output and exit code.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>

namespace engine {

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, read);
    // pclose closes the pipe, so output is read to its end first.
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace engine
