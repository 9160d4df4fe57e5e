/*
 * Draws lists of UI triangles with one program, one vertex array and one buffer that each Draw
 * fills anew. Upload copies the atlas's new pictures into a texture that the drawer owns, so it
 * has to run before a Draw whose batches sample them. Batches that bring their own texture bind it
 * through the texture store instead. Creation, drawing and destruction all need a current GL
 * context.
 */
#include "engine/render/ui_drawer.h"

#include <cstddef>

namespace engine::gl {
namespace {

// Positions are pixels from the lower left: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 -
// 1 = -0.5.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColor = color;
})";

constexpr std::string_view kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D picture;
out vec4 outColor;
void main() {
    outColor = texture(picture, vUv) * vColor;
})";

using Vertex = DrawList::Vertex;

}  // namespace

UiDrawer::UiDrawer() : program_(kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The attribute pointers below record whichever buffer is bound when they are set, so this
    // must come first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glBindVertexArray(0);

    atlasTexture_ = NewTexture();
}

UiDrawer::~UiDrawer() {
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiDrawer::Upload(Atlas& atlas) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // It grows only as it is emptied, so the pictures that it gives out from then on are all to come.
    if (atlasRows_ != atlas.Height()) {
        atlasRows_ = atlas.Height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Atlas::kWidth, atlasRows_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Atlas::Upload& upload : atlas.TakeUploads()) {
        const Picture& picture = upload.picture;
        glTexSubImage2D(GL_TEXTURE_2D, 0, upload.x, upload.y, picture.width, picture.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, picture.pixels.data());
    }
}

int UiDrawer::Draw(const DrawList& list, Vec2 framebufferSize, TextureStore& textures) {
    // These settings outlast the call, so a later pass that needs depth testing must enable it
    // again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours count as already multiplied by their alpha: (0.5, 0, 0, 0.5) over white gives (1,
    // 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("screen"), framebufferSize.x, framebufferSize.y);
    glUniform1i(program_.Uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(Vertex)), list.vertices.data(),
                 GL_STREAM_DRAW);

    int calls = 0, first = 0;
    for (const DrawList::Batch& batch : list.batches) {
        if (batch.vertexCount == 0) continue;
        if (batch.texture)
            textures.BindHalved(batch.texture, batch.halvings);
        else
            glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glDrawArrays(GL_TRIANGLES, first, batch.vertexCount);
        // Batches hold no offset of their own but take vertices in turn: after batches of 6 and 3,
        // the next starts at 9.
        first += batch.vertexCount;
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine::gl
