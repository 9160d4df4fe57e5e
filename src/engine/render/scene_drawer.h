#pragma once

#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/side_thread.h"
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
        int drawCalls = 0;             ///< The shadow map's included.
        int pixels = 0;                ///< That were drawn again.
        std::vector<PixelRect> rects;  ///< Where they lie, from the lower left.
    };

    /// A frame is drawn in two halves. The first needs nothing of the picture: it draws again the part of the
    /// shadow map that the change of casters touches, and finds the pixels that the change can touch when the
    /// picture still shows `shown`, or else all of them. The frame must outlive the second half.
    Drawing Prepare(const SceneFrame& frame, Vec2 size, const SceneFrame* shown);
    /// The second half, into the bound framebuffer of the size prepared for: draws those pixels again, and
    /// gives the draw calls that took.
    int DrawPrepared(const SceneFrame& frame, TextureStore& textures);
    /// Frees the copies of meshes that are gone.
    void Sweep();

private:
    struct MeshCopy {
        std::weak_ptr<const Mesh> original;
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    /// A part to draw, with its placement in the form of an instance, and where it may show in the picture
    /// and in the shadow map.
    struct Member {
        const DrawItem* item;
        std::array<float, 16 + 9> instance;  ///< Its world matrix, then the one for its normals.
        PixelRect pixels, texels;
    };
    /// Equal parts with one look, and where any of them may show.
    struct Group {
        const DrawItem* first;
        std::vector<Member> members;
        PixelRect pixels, texels;
    };
    /// The members of a group that one drawing takes, as a run of the instance buffer: a drawing of a few
    /// pixels takes only the parts that may show there, so that no other part's triangles are processed.
    struct Run {
        const Group* group;
        int firstInstance, count;
    };
    /// What the drawing of the picture takes: the parts that may show in any of its rectangles.
    struct Pass {
        std::vector<PixelRect> rects;
        std::vector<Run> solid, glass;
    };

    MeshCopy& Copy(const MeshPtr& mesh);
    std::vector<Group> Gather(const std::vector<const DrawItem*>& items, const SceneFrame& frame, Vec2 size);
    Member Place(const DrawItem& item, const SceneFrame& frame, Vec2 size) const;
    /// Appends to the instances the members of the groups that may show within any of the rectangles, of
    /// the picture or else of the shadow map.
    std::vector<Run> Within(const std::vector<Group>& groups, std::span<const PixelRect> rects,
                            bool inShadowMap);
    /// Draws the run's members, whose instances lie in that buffer.
    void DrawRun(const Run& run, GLuint instances);
    /// Puts the instances gathered into the buffer.
    void Upload(GLuint buffer);
    /// Where the shadow map must be drawn again to hold the frame's casters.
    PixelRect ChangedShadow(const SceneFrame& frame);
    void GatherHalvings(const SceneFrame& frame, Vec2 size);
    /// Draws again the part of the shadow map that the change of casters touches.
    void DrawShadowMap(const SceneFrame& frame, const std::vector<Group>& solid);
    void DrawLit(const SceneFrame& frame, const Pass& pass, TextureStore& textures, GLuint instances);
    /// Clears the rectangles for drawing, and leaves the scissor on the box about them.
    void ClearWithin(const SceneFrame& frame, std::span<const PixelRect> rects);
    /// The lit program built for what this look needs, made when first asked for.
    Program& LitProgram(const SurfaceLook& look, const Lighting& lighting);
    void UseLitProgram(Program& program, const SceneFrame& frame);
    void SetLook(const SurfaceLook& look, const SceneFrame& frame, TextureStore& textures);

    /// What `Prepare` left for `DrawPrepared`: the runs point into the groups.
    struct Prepared {
        Vec2 size;
        std::vector<Group> solid, glass;
        Pass pass;
    };

    Program depth_;
    /// By what the look needs and by the number of point lights.
    std::array<std::unique_ptr<Program>, 8 * (Lighting::kMostPoints + 1)> lit_;
    const Program* using_ = nullptr;
    GLuint instanceBuffer_ = 0, casterBuffer_ = 0;
    GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
    std::unordered_map<const Mesh*, MeshCopy> meshes_;
    std::vector<float> instances_;
    /// By texture, the most times that it can be halved for every item of the frame that shows it.
    std::unordered_map<const Texture*, int> halvings_;
    /// What the shadow map holds the casters of, if anything.
    std::optional<SceneFrame> mapped_;
    std::optional<Prepared> prepared_;
    SideThread side_;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
