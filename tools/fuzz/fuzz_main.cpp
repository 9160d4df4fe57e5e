// One libFuzzer program a target; the build names the target's class in FUZZ_TARGET.

#include <cstddef>
#include <cstdint>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made on the first input rather than at load, since the app's engine wants a running program.
    static fuzz::FUZZ_TARGET target;
    target.Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
