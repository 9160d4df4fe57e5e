#pragma once

#include <sys/types.h>

#include <string>

#include "engine/core/temp_dir.h"

namespace drive {

/// A sandbox server of its own, on a free port and a fresh data folder, for as long as this object lives.
class SandboxProcess {
public:
    /// Throws when the server does not start.
    SandboxProcess();
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;

    /// Such as "http://127.0.0.1:40123".
    const std::string& Address() const { return address_; }

private:
    void Stop();

    engine::TempDir dataDir_;
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace drive
