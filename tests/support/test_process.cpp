#include <cstdlib>

namespace {

// The software rasteriser draws on the calling thread alone: its worker threads, still running as a test
// process ends, can make the leak checker's stop-the-world fail after every test has passed. Set here, before
// anything draws, it holds for a run by hand as much as for ctest.
[[maybe_unused]] const bool kDrawsOnOneThread = setenv("LP_NUM_THREADS", "0", 0) == 0;

}  // namespace

// The leak checker's tracer can crash while it reads the threads' static storage of the system's libraries,
// depending on where they were laid out, and then fails a test that passed. So it does not read it. What that
// storage alone keeps alive, the libraries' own per-thread buffers, then reads as leaked: those are the
// system's, not ours, and are let be.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libcrypto.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n"
           "leak:_dlerror_run\n";
}
