#pragma once

#include "engine/render/gl.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/draw_list.h"

namespace engine::gl {

/// Draws lists of UI triangles into the bound framebuffer, with the atlas or the textures of their batches.
class UiDrawer {
public:
    UiDrawer();
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;

    /// Copies what the atlas gave out since the last call into its texture.
    void Upload(Atlas& atlas);
    /// Returns the number of draw calls.
    int Draw(const DrawList& list, Vec2 framebufferSize, TextureStore& textures);

private:
    Program program_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, atlasTexture_ = 0;
    int atlasRows_ = 0;  ///< Of the atlas's texture, which has none until the first upload.
};

}  // namespace engine::gl
