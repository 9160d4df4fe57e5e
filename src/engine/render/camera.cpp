#include "engine/render/camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/describe.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/scene_registry.h"

namespace engine {

DESCRIBE(Camera, FIELDS(fieldOfView, nearClip, farClip, cullingMask, clearColor, targetTexture))

namespace {

/// The scene's drawing objects, made with the first camera's picture. It is made after the renderer, so it
/// is gone before it, as the renderer asks.
struct SceneDrawing {
    Renderer& renderer = Use<Renderer>();
    std::unique_ptr<gl::SceneDrawer> drawer = std::make_unique<gl::SceneDrawer>();

    ~SceneDrawing() {
        renderer.Context();
        drawer.reset();
    }
};

/// Light adds up in linear terms; colours are given as they look.
Vec3 Linear(Color color, float intensity) {
    return Vec3(color.r * color.r, color.g * color.g, color.b * color.b) * intensity;
}

Mat4 ViewOf(const Node& node) {
    return glm::inverse(Compose(node.Position(), node.Rotation(), Vec3(1)));
}

void AddLight(gl::Lighting& lighting, const Light& light, bool& hasKey) {
    const Node& node = light.node();
    switch (light.kind) {
        case Light::Kind::Directional:
            // One key light; a second adds nothing but cost under a software rasteriser.
            if (std::exchange(hasKey, true)) return;
            lighting.towardKey = -(node.Rotation() * Vec3(0, 0, 1));
            lighting.key = Linear(light.color, light.intensity);
            if (light.shadows) {
                const Vec3 half = light.shadowArea / 2.f;
                lighting.shadows = true;
                lighting.shadowViewProjection =
                    glm::ortho(-half.x, half.x, -half.y, half.y, -half.z, half.z) * ViewOf(node);
                lighting.shadowSoftness = light.shadowSoftness;
            }
            return;
        case Light::Kind::Point:
            if (lighting.points.size() < size_t(gl::Lighting::kMostPoints))
                lighting.points.push_back(
                    {node.Position(), light.range, Linear(light.color, light.intensity)});
            return;
        case Light::Kind::Hemisphere:
            lighting.sky += Linear(light.color, light.intensity);
            lighting.ground += Linear(light.groundColor, light.intensity);
            return;
    }
}

gl::SurfaceLook LookOf(const Material* material) {
    if (!material) return {};
    return {material->color,    material->texture,   material->texture ? material->texture->Stamp() : 0,
            material->emissive, material->shininess, material->sheen};
}

}  // namespace

struct Camera::Drawn {
    TexturePtr target;
    gl::SceneFrame frame;

    bool operator==(const Drawn&) const = default;
};

struct Camera::Preparing {
    std::shared_ptr<Drawn> drawn;
    gl::SceneDrawer::Drawing drawing;
    bool shows;  ///< Whether the target showed the frame before, which is then drawn again in part.
};

Mat4 Camera::ViewProjection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip) * ViewOf(node());
}

bool Camera::Shows(int layer) const {
    return cullingMask.empty() || std::ranges::count(cullingMask, layer);
}

void Camera::OnCreate() {
    Use<Renderer>().AddPass(*this);
}

void Camera::Prepare(gl::TextureStore&) {
    preparing_.reset();
    if (!targetTexture) return;
    const Vec2 size = targetTexture->Size();
    auto drawn = std::make_shared<Drawn>(Drawn{targetTexture, {}});
    gl::SceneFrame& frame = drawn->frame;
    frame.viewProjection = ViewProjection(size.x / size.y);
    frame.eye = node().Position();
    frame.clear = clearColor;

    SceneRegistry& registry = Use<SceneRegistry>();
    bool hasKey = false;
    for (const auto& light : registry.lights) {
        if (light && light->IsActiveAndEnabled()) AddLight(frame.lighting, *light, hasKey);
    }
    std::vector<Mat4> placements;
    for (const auto& renderer : registry.renderers) {
        if (!renderer || !renderer->IsActiveAndEnabled() || !Shows(renderer->node().layer)) continue;
        MeshPtr mesh = renderer->CurrentMesh();
        if (!mesh) continue;
        placements.clear();
        renderer->Place(placements);
        for (const Mat4& world : placements)
            frame.items.push_back({mesh, LookOf(renderer->material), world, renderer->castShadows});
    }
    const bool shows = drawn_ && drawn_->target == targetTexture;
    stats_.measured =
        shows ? held_.HoldStill(drawn_->frame, frame, size, gl::SceneDrawer::kShadowMapSide) : 0;
    if (drawn_ && *drawn_ == *drawn) return;

    const gl::SceneDrawer::Drawing drawing =
        Use<SceneDrawing>().drawer->Prepare(frame, size, shows ? &drawn_->frame : nullptr);
    preparing_ = std::make_shared<Preparing>(Preparing{std::move(drawn), drawing, shows});
}

void Camera::Render(gl::TextureStore& textures) {
    if (!preparing_) return;
    Preparing prepared = std::move(*std::exchange(preparing_, nullptr));
    gl::SceneDrawer& drawer = *Use<SceneDrawing>().drawer;
    // Whatever it draws over an opaque clear leaves every pixel opaque, as its blending keeps the alpha.
    prepared.drawn->target->SetOpaque(prepared.drawn->frame.clear.a >= 1);
    textures.DrawInto(prepared.drawn->target);
    stats_.drawCalls = prepared.drawing.drawCalls + drawer.DrawPrepared(prepared.drawn->frame, textures);
    stats_.pixels = prepared.drawing.pixels;
    ++stats_.redraws;
    Texture& target = *prepared.drawn->target;
    const std::uint64_t before = target.Stamp();
    target.MarkChanged();
    if (prepared.shows) Use<Renderer>().NoteDrawnPart(target, before, prepared.drawing.rects);
    drawer.Sweep();
    drawn_ = std::move(prepared.drawn);
}

}  // namespace engine
