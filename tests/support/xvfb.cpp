#include "support/xvfb.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

pid_t server = 0;

void StopServer() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

/// The server writes its display number to `-displayfd` once it accepts clients.
std::string StartServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for Xvfb");
    server = fork();
    if (server == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string number;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    std::atexit(StopServer);
    return ":" + number;
}

}  // namespace

void UseVirtualDisplay() {
    static const std::string display = StartServer();
    setenv("DISPLAY", display.c_str(), 1);
    // The toolkit need not look for an accessibility bus that is not there.
    setenv("NO_AT_BRIDGE", "1", 1);
}

}  // namespace engine
