#include "support/full_disk.h"

#include <gtest/gtest.h>

namespace engine {

FullDisk::FullDisk(rlim_t room) {
    // A write beyond the limit would end the process by this signal; ignored, the write fails instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    EXPECT_EQ(sigaction(SIGXFSZ, &ignore, &signalBefore_), 0);
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &before_), 0);
    const rlimit limit{.rlim_cur = room, .rlim_max = before_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FullDisk::~FullDisk() {
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &before_), 0);
    EXPECT_EQ(sigaction(SIGXFSZ, &signalBefore_, nullptr), 0);
}

}  // namespace engine
