#pragma once

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/render/held_items.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws the lit meshes of the scene into `targetTexture`, looking along its node's +z, before the UI shows
/// it. It draws again only when something it sees has moved or changed. Nodes are drawn as they stand at the
/// time, so bodies that physics moves appear eased between its steps.
class Camera : public Component, public RenderPass {
    COMPONENT(Camera, Component)
public:
    float fieldOfView = 40;  ///< From top to bottom, in degrees.
    float nearClip = 0.3f;
    float farClip = 100;
    std::vector<int> cullingMask;  ///< The layers that it shows; all of them when empty.
    Color clearColor{1, 0.97f, 0.96f, 1};
    TexturePtr targetTexture;

    /// From world space to the camera's clip space, for a picture of that width over height.
    Mat4 ViewProjection(float aspect) const;
    bool Shows(int layer) const;

    struct Statistics {
        std::int64_t redraws = 0;
        int drawCalls = 0;  ///< Of the last redraw, the shadow map's included.
        int pixels = 0;     ///< That the last redraw drew again: where nothing changed, the picture is kept.
        /// That the last frame measured for how far they moved from where they were drawn.
        int measured = 0;
    };
    const Statistics& Stats() const { return stats_; }

    void Prepare(gl::TextureStore& textures) override;
    void Render(gl::TextureStore& textures) override;

protected:
    void OnCreate() override;

private:
    struct Drawn;
    struct Preparing;
    std::shared_ptr<Drawn> drawn_;          ///< What the target shows now.
    std::shared_ptr<Preparing> preparing_;  ///< A frame between its two halves.
    gl::HeldItems held_;
    Statistics stats_;
};

}  // namespace engine
