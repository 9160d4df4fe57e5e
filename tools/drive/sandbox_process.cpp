/*
 * Starts the sandbox server as a child process and learns its address by polling the file that its
 * standard output goes to. The constructor returns once a whole address line is there, and throws
 * if the server exits or stays silent too long. From then on the process belongs to the object,
 * whose destructor ends and reaps it before the data folder, a member, is removed.
 */
#include "drive/sandbox_process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/files.h"

namespace drive {
namespace {

constexpr std::string_view kReady = "listening on ";
constexpr auto kLongestStart = std::chrono::seconds(20);

/// The address in the server's first words, once it has said them.
std::string AddressIn(const std::string& output) {
    // Waits for the line's end as well, since the file may be read while the line is half written.
    // For "listening on X" and a newline, `from` is 13 and `end` is 14, which gives "X".
    const auto at = output.find(kReady);
    const auto end = at == std::string::npos ? at : output.find('\n', at);
    if (end == std::string::npos) return {};
    const size_t from = at + kReady.size();
    return output.substr(from, end - from);
}

}  // namespace

SandboxProcess::SandboxProcess() {
    // Its output goes to a file, which never fills up as a pipe that nobody reads would.
    const std::string outputFile = dataDir_.Path() + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);

    const std::string program = engine::BesideProgram("bin") + "/morvelle-sandbox";
    const std::string folder = dataDir_.Path() + "/data";
    // Port 0 lets the system pick a free one, which is why the address has to be read back from
    // the output. The null ends the list, as the spawn call requires.
    const char* arguments[] = {program.c_str(), "--port", "0", "--data-dir", folder.c_str(), nullptr};
    // The call returns an error number rather than setting errno; zero means that the child was
    // made.
    const int failed =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error(fmt::format("cannot start {}", program));

    const auto giveUp = std::chrono::steady_clock::now() + kLongestStart;
    while (address_.empty() && std::chrono::steady_clock::now() < giveUp) {
        // Zero comes back while the server runs. Its own pid means that it has exited and is now
        // reaped, so the pid is forgotten and Stop leaves it alone.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        address_ = AddressIn(engine::ReadFile(outputFile).value_or(""));
        if (address_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (address_.empty()) {
        // A constructor that throws gets no destructor call, so a server that is merely slow has
        // to be ended here.
        Stop();
        throw std::runtime_error("the sandbox server did not start");
    }
}

SandboxProcess::~SandboxProcess() {
    Stop();
}

void SandboxProcess::Stop() {
    // Besides skipping a server that is already gone, this keeps -1 from `kill`, which would take
    // it as every process it may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Blocks until the server has exited, so that it no longer writes to the data folder when that
    // is removed.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace drive
