#include "bench/ui_frame.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/painter.h"

namespace morvelle::bench {

void StepAndPaint(engine::Engine& engine, double seconds) {
    // Kept from frame to frame, as the renderer keeps its own, so that glyphs are rasterised once.
    static engine::Atlas atlas;
    engine.Step(seconds);
    engine::DrawList list;
    for (engine::Canvas* canvas : engine::Canvas::OnScreen())
        engine::Painter(list, atlas, engine.screenSize).PaintTree(canvas->node());
    if (atlas.HasOverflowed()) atlas.Clear();
}

}  // namespace morvelle::bench
