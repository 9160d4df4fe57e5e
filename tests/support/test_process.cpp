#include <cstdlib>

namespace {

// The software rasteriser draws on the calling thread alone: its worker threads, still running as a test
// process ends, can make the leak checker's stop-the-world fail after every test has passed. Set here, before
// anything draws, it holds for a run by hand as much as for ctest.
[[maybe_unused]] const bool kDrawsOnOneThread = setenv("LP_NUM_THREADS", "0", 0) == 0;

}  // namespace
