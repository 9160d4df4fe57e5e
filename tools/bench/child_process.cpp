/*
 * Runs this program again as a child through /proc/self/exe with its standard output on a pipe,
 * and waits for it to end. The pipe is drained before the wait, so a child that prints more than
 * the pipe holds cannot block for ever. The peak comes from the wait that reaps the child, so it
 * tells of this run alone and not of children before it.
 */
#include "bench/child_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace morvelle::bench {

ChildRun RunSelfToEnd(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv{const_cast<char*>("morvelle-bench")};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read loop ends at end of file, which comes only when no writer is left, this process
    // included.
    close(pipeEnds[1]);
    std::string output;
    char chunk[4096];
    for (ssize_t got; !failed && (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, got);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (failed || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a measuring child failed: " + arguments.front());
    while (output.ends_with('\n')) output.pop_back();
    // The kernel counts the peak in kilobytes.
    return {output.substr(output.rfind('\n') + 1), static_cast<double>(usage.ru_maxrss) / 1024};
}

}  // namespace morvelle::bench
