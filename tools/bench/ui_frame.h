#pragma once

namespace engine {
class Engine;
}

namespace morvelle::bench {

/// Runs one frame of the engine and paints its canvases into a draw list, as the renderer does before it
/// draws, but draws nothing: what it costs is the frame's logic, layout and batching.
void StepAndPaint(engine::Engine& engine, double seconds);

}  // namespace morvelle::bench
