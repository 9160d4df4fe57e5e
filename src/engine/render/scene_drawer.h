#pragma once

#include <array>
#include <optional>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/render/redraw_region.h"
#include "engine/render/scene_frame.h"

namespace engine::gl {

/// Draws scene frames: the shadow map first, then the opaque surfaces, grouped by mesh and look so that
/// each group is one instanced draw, then the see-through ones from back to front.
class SceneDrawer {
public:
    static constexpr int kShadowMapSide = 512;

    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;

    struct Drawing {
        int drawCalls = 0;  ///< The shadow map's included.
        int pixels = 0;     ///< That were drawn again.
    };

    /// Into the bound framebuffer, of that size. When it still shows `shown`, only the pixels that the change
    /// can touch are drawn again, and only the part of the shadow map that the change of casters does.
    Drawing Draw(const SceneFrame& frame, Vec2 size, TextureStore& textures,
                 const SceneFrame* shown = nullptr);
    /// Frees the copies of meshes that are gone.
    void Sweep();

private:
    struct MeshCopy {
        std::weak_ptr<const Mesh> original;
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    /// Equal parts with one look, each with its placement in the instance buffer, and where they may show in
    /// the picture and in the shadow map: a drawing of a few rectangles skips the groups outside them.
    struct Group {
        const DrawItem* first;
        int firstInstance, count;
        PixelRect pixels, texels;
    };

    MeshCopy& Copy(const MeshPtr& mesh);
    std::vector<Group> Gather(const std::vector<const DrawItem*>& items, const SceneFrame& frame, Vec2 size);
    void AddInstance(Group& group, const DrawItem& item, const SceneFrame& frame, Vec2 size);
    void DrawGroup(const Group& group);
    void DrawShadowMap(const SceneFrame& frame, const std::vector<Group>& casters);
    void DrawLit(const SceneFrame& frame, const PixelRect& rect, const std::vector<Group>& solid,
                 const std::vector<Group>& glass, TextureStore& textures);
    /// The lit program built for what this look needs, made when first asked for.
    Program& LitProgram(const SurfaceLook& look, const Lighting& lighting);
    void UseLitProgram(Program& program, const SceneFrame& frame);
    void SetLook(const SurfaceLook& look, const SceneFrame& frame, TextureStore& textures);

    Program depth_;
    /// By what the look needs and by the number of point lights.
    std::array<std::unique_ptr<Program>, 8 * (Lighting::kMostPoints + 1)> lit_;
    const Program* using_ = nullptr;
    GLuint instanceBuffer_ = 0;
    GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
    std::unordered_map<const Mesh*, MeshCopy> meshes_;
    std::vector<float> instances_;
    /// What the shadow map holds the casters of, if anything.
    std::optional<SceneFrame> mapped_;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
