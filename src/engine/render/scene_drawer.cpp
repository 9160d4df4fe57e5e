#include "engine/render/scene_drawer.h"

#include <fmt/core.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/redraw_region.h"
#include "engine/render/scene_shaders.h"

namespace engine::gl {
namespace {

constexpr int kInstanceFloats = 16 + 9;
constexpr GLuint kModelLocation = 3, kNormalModelLocation = 7;

std::string WithInputs(const char* body) {
    return fmt::format("{}{}", shaders::kInstanceInputs, body);
}

std::string Defines(bool textured, bool shadowed, bool litAtCorners, int points) {
    return fmt::format("{}{}{}#define POINTS {}\n", textured ? "#define TEXTURED\n" : "",
                       shadowed ? "#define SHADOWED\n" : "", litAtCorners ? "#define LIT_AT_CORNERS\n" : "",
                       points);
}

const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

void AppendInstance(std::vector<float>& out, const Mat4& world) {
    const glm::mat3 normalModel = glm::transpose(glm::inverse(glm::mat3(world)));
    out.insert(out.end(), glm::value_ptr(world), glm::value_ptr(world) + 16);
    out.insert(out.end(), glm::value_ptr(normalModel), glm::value_ptr(normalModel) + 9);
}

bool SameGroup(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.castsShadow == b.castsShadow && a.look == b.look;
}

int PointCount(const Lighting& lighting) {
    return std::min(int(lighting.points.size()), Lighting::kMostPoints);
}

}  // namespace

SceneDrawer::SceneDrawer() : depth_(WithInputs(shaders::kDepthVertex), shaders::kDepthFragment) {
    glGenBuffers(1, &instanceBuffer_);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSide, kShadowMapSide, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Filtered comparisons give each tap a soft edge of its own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
    if (!complete) throw std::runtime_error("cannot draw a shadow map");
}

SceneDrawer::~SceneDrawer() {
    for (auto& [mesh, copy] : meshes_) {
        glDeleteVertexArrays(1, &copy.vertexArray);
        glDeleteBuffers(1, &copy.vertices);
        glDeleteBuffers(1, &copy.indices);
    }
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteBuffers(1, &instanceBuffer_);
}

SceneDrawer::MeshCopy& SceneDrawer::Copy(const MeshPtr& mesh) {
    MeshCopy& copy = meshes_[mesh.get()];
    if (copy.original.lock() == mesh && copy.vertexArray) return copy;
    if (!copy.vertexArray) {
        glGenVertexArrays(1, &copy.vertexArray);
        glGenBuffers(1, &copy.vertices);
        glGenBuffers(1, &copy.indices);
    }
    copy.original = mesh;
    copy.indexCount = static_cast<GLsizei>(mesh->Indices().size());
    glBindVertexArray(copy.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->Vertices().size() * sizeof(Vertex)),
                 mesh->Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->Indices().size() * sizeof(std::uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, uv)));
    for (GLuint column = 0; column < 7; ++column) {
        glEnableVertexAttribArray(kModelLocation + column);
        glVertexAttribDivisor(kModelLocation + column, 1);
    }
    return copy;
}

void SceneDrawer::AddInstance(Group& group, const DrawItem& item, const SceneFrame& frame, Vec2 size) {
    AppendInstance(instances_, item.world);
    group.pixels.Add(CoveredBy(item, frame.viewProjection, size));
    if (item.castsShadow && frame.lighting.shadows)
        group.texels.Add(MappedBy(item, frame.lighting, kShadowMapSide));
}

std::vector<SceneDrawer::Group> SceneDrawer::Gather(const std::vector<const DrawItem*>& items,
                                                    const SceneFrame& frame, Vec2 size) {
    std::vector<std::vector<const DrawItem*>> buckets;
    for (const DrawItem* item : items) {
        const auto bucket =
            std::ranges::find_if(buckets, [&](const auto& members) { return SameGroup(*members[0], *item); });
        if (bucket == buckets.end())
            buckets.push_back({item});
        else
            bucket->push_back(item);
    }
    std::vector<Group> groups;
    for (const auto& members : buckets) {
        Group& group = groups.emplace_back(
            Group{members[0], int(instances_.size() / kInstanceFloats), int(members.size())});
        for (const DrawItem* item : members) AddInstance(group, *item, frame, size);
    }
    return groups;
}

void SceneDrawer::DrawGroup(const Group& group) {
    const MeshCopy& copy = Copy(group.first->mesh);
    glBindVertexArray(copy.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = size_t(group.firstInstance) * kInstanceFloats * sizeof(float);
    constexpr GLsizei kStride = kInstanceFloats * sizeof(float);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, kStride,
                              At(base + column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormalModelLocation + column, 3, GL_FLOAT, GL_FALSE, kStride,
                              At(base + (16 + column * 3) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, copy.indexCount, GL_UNSIGNED_INT, nullptr, group.count);
    ++drawCalls_;
}

void SceneDrawer::DrawShadowMap(const SceneFrame& frame, const std::vector<Group>& casters) {
    const PixelRect texels = mapped_ ? ChangedTexels(*mapped_, frame, kShadowMapSide)
                                     : PixelRect{{0, 0}, {kShadowMapSide, kShadowMapSide}};
    mapped_ = frame;
    if (texels.IsEmpty()) return;
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSide, kShadowMapSide);
    glEnable(GL_SCISSOR_TEST);
    glScissor(texels.low.x, texels.low.y, texels.high.x - texels.low.x, texels.high.y - texels.low.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides cast, and the offset keeps a surface from shading itself.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.lighting.shadowViewProjection));
    for (const Group& group : casters) {
        if (group.first->castsShadow && group.texels.Overlaps(texels)) DrawGroup(group);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

Program& SceneDrawer::LitProgram(const SurfaceLook& look, const Lighting& lighting) {
    // Glass takes no shadow: it stands in front of what casts one, and would show it too faintly to see.
    const bool textured = look.texture != nullptr, seeThrough = look.IsSeeThrough();
    const bool shadowed = lighting.shadows && !seeThrough, litAtCorners = seeThrough && !textured;
    const int points = PointCount(lighting);
    std::unique_ptr<Program>& program =
        lit_[size_t(textured) | size_t(shadowed) << 1 | size_t(litAtCorners) << 2 | size_t(points) << 3];
    if (!program) {
        const std::string defines = Defines(textured, shadowed, litAtCorners, points);
        program = std::make_unique<Program>(
            fmt::format("{}{}{}{}", defines, shaders::kInstanceInputs, shaders::kShading,
                        shaders::kLitVertex),
            fmt::format("{}{}{}", defines, shaders::kShading, shaders::kLitFragment));
    }
    return *program;
}

void SceneDrawer::UseLitProgram(Program& lit, const SceneFrame& frame) {
    const Lighting& lighting = frame.lighting;
    lit.Use();
    using_ = &lit;
    glUniformMatrix4fv(lit.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniformMatrix4fv(lit.Uniform("shadowViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lighting.shadowViewProjection));
    glUniform3fv(lit.Uniform("eye"), 1, glm::value_ptr(frame.eye));
    glUniform3fv(lit.Uniform("towardKey"), 1, glm::value_ptr(lighting.towardKey));
    glUniform3fv(lit.Uniform("key"), 1, glm::value_ptr(lighting.key));
    glUniform3fv(lit.Uniform("sky"), 1, glm::value_ptr(lighting.sky));
    glUniform3fv(lit.Uniform("ground"), 1, glm::value_ptr(lighting.ground));
    glUniform1f(lit.Uniform("shadowReach"), lighting.shadowSoftness / kShadowMapSide);
    glUniform1i(lit.Uniform("picture"), 0);
    glUniform1i(lit.Uniform("shadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);

    const int points = PointCount(lighting);
    std::vector<Vec4> places;
    std::vector<Vec3> colors;
    for (int i = 0; i < points; ++i) {
        const PointLight& point = lighting.points[size_t(i)];
        places.emplace_back(point.position, 1 / std::max(point.range, 1e-6f));
        colors.push_back(point.color);
    }
    if (points) {
        glUniform4fv(lit.Uniform("pointPlaces"), points, glm::value_ptr(places[0]));
        glUniform3fv(lit.Uniform("pointColors"), points, glm::value_ptr(colors[0]));
    }
}

void SceneDrawer::SetLook(const SurfaceLook& look, const SceneFrame& frame, TextureStore& textures) {
    Program& lit = LitProgram(look, frame.lighting);
    if (using_ != &lit) UseLitProgram(lit, frame);
    glUniform4f(lit.Uniform("color"), look.color.r, look.color.g, look.color.b, look.color.a);
    glUniform3f(lit.Uniform("emissive"), look.emissive.r, look.emissive.g, look.emissive.b);
    glUniform1f(lit.Uniform("shininess"), look.shininess);
    glUniform1f(lit.Uniform("glossPower"), glm::mix(6.f, 90.f, look.shininess));
    glUniform1f(lit.Uniform("sheen"), look.sheen);
    if (look.texture) textures.Bind(look.texture);
}

SceneDrawer::Drawing SceneDrawer::Draw(const SceneFrame& frame, Vec2 size, TextureStore& textures,
                                       const SceneFrame* shown) {
    drawCalls_ = 0;
    std::vector<const DrawItem*> opaque, seeThrough;
    for (const DrawItem& item : frame.items)
        (item.look.IsSeeThrough() ? seeThrough : opaque).push_back(&item);
    const auto distance = [&](const DrawItem* item) {
        return glm::distance(Vec3(item->world[3]), frame.eye);
    };
    std::ranges::sort(seeThrough, std::greater{}, distance);

    // Groups follow their nearest member, so the nearest are drawn first and what lies behind them fails the
    // depth test before it is shaded.
    std::ranges::sort(opaque, std::less{}, distance);
    instances_.clear();
    const std::vector<Group> solid = Gather(opaque, frame, size);
    std::vector<Group> glass;
    for (const DrawItem* item : seeThrough)
        AddInstance(glass.emplace_back(Group{item, int(instances_.size() / kInstanceFloats), 1}), *item,
                    frame, size);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (frame.lighting.shadows) DrawShadowMap(frame, solid);

    const std::vector<PixelRect> changed = shown ? ChangedPixels(*shown, frame, size, kShadowMapSide)
                                                 : std::vector{PixelRect{{0, 0}, glm::ivec2(size)}};
    // Outside the rectangles the picture already shows this frame.
    glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
    glEnable(GL_SCISSOR_TEST);
    int pixels = 0;
    for (const PixelRect& rect : changed) {
        glScissor(rect.low.x, rect.low.y, rect.high.x - rect.low.x, rect.high.y - rect.low.y);
        DrawLit(frame, rect, solid, glass, textures);
        pixels += rect.Area();
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return {drawCalls_, pixels};
}

void SceneDrawer::DrawLit(const SceneFrame& frame, const PixelRect& rect, const std::vector<Group>& solid,
                          const std::vector<Group>& glass, TextureStore& textures) {
    glClearColor(frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Triangles run clockwise seen from outside.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    using_ = nullptr;
    for (const Group& group : solid) {
        if (!group.pixels.Overlaps(rect)) continue;
        SetLook(group.first->look, frame, textures);
        DrawGroup(group);
    }

    // Glass keeps what lies behind it and is drawn over it, farthest first.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Group& group : glass) {
        if (!group.pixels.Overlaps(rect)) continue;
        SetLook(group.first->look, frame, textures);
        DrawGroup(group);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void SceneDrawer::Sweep() {
    for (auto entry = meshes_.begin(); entry != meshes_.end();) {
        if (!entry->second.original.expired()) {
            ++entry;
            continue;
        }
        glDeleteVertexArrays(1, &entry->second.vertexArray);
        glDeleteBuffers(1, &entry->second.vertices);
        glDeleteBuffers(1, &entry->second.indices);
        entry = meshes_.erase(entry);
    }
}

}  // namespace engine::gl
