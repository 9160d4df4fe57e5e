#pragma once

#include "engine/ui/graphic.h"
#include "frame/prelude.h"

namespace morvelle {

/// Rays of its colour that turn about the middle of its rectangle, fading out towards the edge of the circle
/// that it holds, under a glow at the middle. Each ray is laid on a fan of thin slices that stands still, cut
/// only where its two edges lie, so that from one frame to the next only the slices at its edges change:
/// the screen is drawn again about those alone.
class TurningRays : public Graphic {
    COMPONENT(TurningRays, Graphic)
public:
    int rays = 12;
    float rayShare = 0.5f;   ///< Of the turn between two rays that each fills.
    float fadeFrom = 0.15f;  ///< Of the radius, from the middle, before the rays begin to fade.
    /// Of the radius, about the middle, where no ray is drawn, as where something always covers it.
    float hollow = 0;
    float glow = 0.58f;  ///< The glow's radius, as a share of the rays'.
    float secondsPerTurn = 20;
    /// How often the rays move on, at the ticks of the app's clock; in every frame when 0.
    float stepsPerSecond = 0;

    void Paint(Painter& painter, const Box& box) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    double startTime_ = 0;
    float turned_ = 0;  ///< Radians, within a whole turn.
};

}  // namespace morvelle
