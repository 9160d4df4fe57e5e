#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace engine {

/// While it lives, no file of the process can grow, as on a full disk: every write into a file fails
/// ("File too large"), while pipes and sockets go on. Unlike a folder's mode, the limit binds root too.
/// With `room`, files of up to that many bytes are still written, as a disk with a little room left takes
/// a small file and refuses a large one.
class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    struct sigaction signalBefore_ {};
};

}  // namespace engine
