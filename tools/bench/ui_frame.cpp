#include "bench/ui_frame.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/paint/painter.h"

namespace morvelle::bench {

void StepAndPaint(engine::Engine& engine, double seconds) {
    // Kept from frame to frame, as the renderer keeps its own, so that glyphs are rasterised once.
    static engine::Atlas atlas;
    engine.Step(seconds);
    engine::PaintCanvases(engine::Canvas::OnScreen(), atlas, engine.screenSize);
}

}  // namespace morvelle::bench
