#pragma once

namespace engine {
class Engine;
}

namespace morvelle::bench {

/// The CPU time of this whole process, all its threads and the rasteriser's among them, per second of real
/// time, over `seconds` of frames paced as the window paces them: each frame steps by the time that really
/// passed, then the loop sleeps until the next frame is due rather than spinning.
double PacedCores(engine::Engine& engine, double seconds);

/// The CPU time of the calling thread alone so far, in milliseconds: what the main thread itself spends on a
/// frame, without the time that it waits for the rasteriser.
double ThreadMilliseconds();

}  // namespace morvelle::bench
