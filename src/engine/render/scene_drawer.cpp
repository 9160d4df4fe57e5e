/*
 * Turns a scene frame into OpenGL draw calls in two steps, with prepared state kept in between.
 * The first step sorts and groups the frame's items, redraws the stale part of the shadow map,
 * finds the picture's changed rectangles and uploads the instances that may show there. The second
 * clears those rectangles and draws the opaque runs, then the glass, into whatever framebuffer is
 * bound. The runs point into the stored groups, and the groups into the frame's items, so the same
 * unchanged frame must be passed to both steps. All of it, from construction to destruction, needs
 * a current graphics context.
 */
#include "engine/render/scene_drawer.h"

#include <fmt/core.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/redraw_region.h"
#include "engine/render/scene_shaders.h"
#include "engine/render/texel_reach.h"

namespace engine::gl {
namespace {

constexpr int kInstanceFloats = 16 + 9;  ///< A world matrix, then the one for normals.
// A matrix takes one attribute location a column, so the world matrix fills 3 to 6 and the one for
// normals 7 to 9.
constexpr GLuint kModelLocation = 3, kNormalModelLocation = 7;

std::string WithInputs(const char* body) {
    return fmt::format("{}{}", shaders::kInstanceInputs, body);
}

// These lines must head the shader source, before the code that tests them. Every combination
// makes a different program, so whatever is added here must also enter the index in `LitProgram`.
std::string Defines(bool textured, bool shadowed, bool litAtCorners, int points) {
    return fmt::format("{}{}{}#define POINTS {}\n", textured ? "#define TEXTURED\n" : "",
                       shadowed ? "#define SHADOWED\n" : "", litAtCorners ? "#define LIT_AT_CORNERS\n" : "",
                       points);
}

// With a buffer bound, OpenGL reads the pointer argument of an attribute as a byte offset into
// that buffer.
const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Normals take the inverse transpose so that they stay at right angles to the surface under uneven
// scaling: a scale of (2, 1, 1) becomes (0.5, 1, 1) for them. The upper 3x3 part of the world
// matrix must therefore be invertible. Both matrices are stored column by column, as `DrawRun`
// reads them.
std::array<float, kInstanceFloats> Instance(const Mat4& world) {
    const glm::mat3 normalModel = glm::transpose(glm::inverse(glm::mat3(world)));
    std::array<float, kInstanceFloats> instance;
    std::copy_n(glm::value_ptr(world), 16, instance.begin());
    std::copy_n(glm::value_ptr(normalModel), 9, instance.begin() + 16);
    return instance;
}

// Meshes are compared by address, so two meshes with equal contents still make two groups.
bool SameGroup(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.castsShadow == b.castsShadow && a.look == b.look;
}

// Both the choice of program and the upload of the lights use this count, so the uniform arrays
// fit the program, and the index into `lit_` stays in range. Lights past the limit are left out.
int PointCount(const Lighting& lighting) {
    return std::min(int(lighting.points.size()), Lighting::kMostPoints);
}

}  // namespace

SceneDrawer::SceneDrawer() : depth_(WithInputs(shaders::kDepthVertex), shaders::kDepthFragment) {
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &casterBuffer_);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // This reserves storage without contents. The first `ChangedShadow` answers with the whole
    // map, so every texel is cleared before it is first sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSide, kShadowMapSide, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Filtered comparisons give each tap a soft edge of its own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then gives the result of a comparison instead of a depth: 1 where the reference is
    // no farther than the stored caster, 0 behind it, and values between where the filter blends
    // neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    // The caller may have its own framebuffer bound, so the binding is noted here and put back
    // before the check can throw.
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has no colour attachment, so it is told to write no colour.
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
    glDeleteBuffers(1, &casterBuffer_);
}

// Finds or makes the buffers of a mesh. The key is a bare address, which a new mesh may reuse
// after an old one is gone; the weak pointer tells the two apart, and the old buffers are then
// refilled under the same names. A living mesh is uploaded once, so later changes to its vertices
// would not show. The vertex array is not bound when the copy was already there.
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
    // The vertex array records this binding, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->Indices().size() * sizeof(std::uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, uv)));
    // The seven matrix columns advance once an instance rather than once a vertex. Their pointers
    // are not set here, since they differ from run to run and `DrawRun` sets them.
    for (GLuint column = 0; column < 7; ++column) {
        glEnableVertexAttribArray(kModelLocation + column);
        glVertexAttribDivisor(kModelLocation + column, 1);
    }
    return copy;
}

// Without shadows, or for an item that casts none, the texels keep their default rectangle.
// Nothing else keeps such an item out of the shadow map.
SceneDrawer::Member SceneDrawer::Place(const DrawItem& item, const SceneFrame& frame, Vec2 size) const {
    Member member{&item, Instance(item.world), CoveredBy(item, frame.viewProjection, size), {}};
    if (item.castsShadow && frame.lighting.shadows)
        member.texels = MappedBy(item, frame.lighting, kShadowMapSide);
    return member;
}

// Groups stand in the order in which their first items come, so the order of the input decides the
// order of drawing: A1, B1, A2 gives the group A with both its items, then B. The members keep
// pointers to the items.
std::vector<SceneDrawer::Group> SceneDrawer::Gather(const std::vector<const DrawItem*>& items,
                                                    const SceneFrame& frame, Vec2 size) {
    std::vector<Group> groups;
    for (const DrawItem* item : items) {
        auto group = std::ranges::find_if(groups, [&](const Group& g) { return SameGroup(*g.first, *item); });
        // Inserting may move the vector's storage, so the iterator is taken anew from the result.
        if (group == groups.end()) group = groups.insert(group, Group{item, {}, {}, {}});
        const Member& member = group->members.emplace_back(Place(*item, frame, size));
        group->pixels.Add(member.pixels);
        group->texels.Add(member.texels);
    }
    return groups;
}

// The runs count from what the shared instances already hold, so the caller clears them before the
// first call for a buffer, and a second call can append to the same one. With 75 floats held, the
// next run starts at instance 75 / 25 = 3. The runs keep the addresses of the groups, which must
// not move afterwards.
std::vector<SceneDrawer::Run> SceneDrawer::Within(const std::vector<Group>& groups,
                                                  std::span<const PixelRect> rects, bool inShadowMap) {
    PixelRect all;
    for (const PixelRect& rect : rects) all.Add(rect);
    // The box about all rectangles rejects most distant parts with one test, but it also spans the
    // gaps between them, so each rectangle is still tried.
    const auto covers = [&](const auto& part) {
        const PixelRect& box = inShadowMap ? part.texels : part.pixels;
        return box.Overlaps(all) &&
               std::ranges::any_of(rects, [&](const PixelRect& rect) { return box.Overlaps(rect); });
    };
    std::vector<Run> runs;
    for (const Group& group : groups) {
        if (!covers(group)) continue;
        Run run{&group, int(instances_.size() / kInstanceFloats), 0};
        for (const Member& member : group.members) {
            if (!covers(member)) continue;
            instances_.insert(instances_.end(), member.instance.begin(), member.instance.end());
            ++run.count;
        }
        // A group may reach into the rectangles where none of its members does.
        if (run.count) runs.push_back(run);
    }
    return runs;
}

// Works for the depth program and the lit ones alike, whichever is in use. The run's start goes
// into the attribute pointers, as the draw call itself counts instances from 0: a run from
// instance 3 reads its world matrix at byte 3 * 25 * 4 = 300 and its normal matrix at 364. The
// pointers take the buffer bound at that moment, so it is bound first.
void SceneDrawer::DrawRun(const Run& run, GLuint instances) {
    const MeshCopy& copy = Copy(run.group->first->mesh);
    glBindVertexArray(copy.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const size_t base = size_t(run.firstInstance) * kInstanceFloats * sizeof(float);
    constexpr GLsizei kStride = kInstanceFloats * sizeof(float);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, kStride,
                              At(base + column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormalModelLocation + column, 3, GL_FLOAT, GL_FALSE, kStride,
                              At(base + (16 + column * 3) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, copy.indexCount, GL_UNSIGNED_INT, nullptr, run.count);
    ++drawCalls_;
}

// Also records the frame as the one mapped, so the caller must really draw the texels returned, or
// the map stays stale there. It is asked only while shadows are on; after a spell without them the
// comparison is with the last frame that had them, which is what the map still holds.
PixelRect SceneDrawer::ChangedShadow(const SceneFrame& frame) {
    const PixelRect texels = mapped_ ? ChangedTexels(*mapped_, frame, kShadowMapSide)
                                     : PixelRect{{0, 0}, {kShadowMapSide, kShadowMapSide}};
    mapped_ = frame;
    return texels;
}

// A texture shared by several items keeps the detail that the most demanding one needs: if one
// item spares 3 halvings and another 1, it gets 1. Every textured item of the frame is entered,
// drawn or not, and `SetLook` relies on finding its entry.
void SceneDrawer::GatherHalvings(const SceneFrame& frame, Vec2 size) {
    halvings_.clear();
    for (const DrawItem& item : frame.items) {
        if (!item.look.texture) continue;
        const int spared = SparedHalvings(item, frame.viewProjection, size);
        const auto [entry, first] = halvings_.try_emplace(item.look.texture.get(), spared);
        if (!first) entry->second = std::min(entry->second, spared);
    }
}

// Replaces the buffer's whole storage, so draws already queued keep the data they were given.
void SceneDrawer::Upload(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(),
                 GL_STREAM_DRAW);
}

// Leaves the map as it is when no texel changed. Only the solid groups are passed in, so glass
// casts nothing.
void SceneDrawer::DrawShadowMap(const SceneFrame& frame, const std::vector<Group>& solid) {
    const PixelRect texels = ChangedShadow(frame);
    if (texels.IsEmpty()) return;
    instances_.clear();
    const std::vector<Run> casters = Within(solid, std::span(&texels, 1), true);
    // The casters have a buffer of their own, because the shared instances are soon refilled for
    // the picture.
    Upload(casterBuffer_);
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Clearing depth obeys this mask as well as the scissor, so both are set before the clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The viewport stays the whole map even for a small redraw, so that casters land on the same
    // texels as before; the scissor alone limits the work.
    glViewport(0, 0, kShadowMapSide, kShadowMapSide);
    glEnable(GL_SCISSOR_TEST);
    glScissor(texels.low.x, texels.low.y, texels.high.x - texels.low.x, texels.high.y - texels.low.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides cast, and the offset keeps a surface from shading itself.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number grows with the slope of the surface towards the light, and the second adds
    // a constant amount.
    glPolygonOffset(2, 4);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.lighting.shadowViewProjection));
    for (const Run& run : casters) DrawRun(run, casterBuffer_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
    // Sent to the rasteriser at once, so that it draws the map while the picture's changes are found.
    glFlush();
}

Program& SceneDrawer::LitProgram(const SurfaceLook& look, const Lighting& lighting) {
    // Glass takes no shadow: it stands in front of what casts one, and would show it too faintly to see.
    const bool textured = look.texture != nullptr, seeThrough = look.IsSeeThrough();
    const bool shadowed = lighting.shadows && !seeThrough, litAtCorners = seeThrough && !textured;
    const int points = PointCount(lighting);
    // Three flags fill the low bits and the number of lights the rest: textured and shadowed with
    // 2 lights gives 1 + 2 + 16 = 19. The highest index is 7 + 8 * `kMostPoints`, the last place
    // of the array.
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

// Sets what is the same for all looks of a frame. A program keeps its uniforms, so this runs when
// the program in use changes rather than for each run.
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
    // Dividing by the map's side turns a reach in texels into texture coordinates: 2 texels of 512
    // become about 0.0039.
    glUniform1f(lit.Uniform("shadowReach"), lighting.shadowSoftness / kShadowMapSide);
    glUniform1i(lit.Uniform("picture"), 0);
    glUniform1i(lit.Uniform("shadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Unit 0 is left active, as the sampler `picture` reads from it.
    glActiveTexture(GL_TEXTURE0);

    const int points = PointCount(lighting);
    std::vector<Vec4> places;
    std::vector<Vec3> colors;
    for (int i = 0; i < points; ++i) {
        const PointLight& point = lighting.points[size_t(i)];
        // The fourth component is the inverse of the range, 0.25 for a range of 4. The lower bound
        // keeps a range of zero from dividing by zero.
        places.emplace_back(point.position, 1 / std::max(point.range, 1e-6f));
        colors.push_back(point.color);
    }
    // Without lights the vectors are empty and have no first element to point to.
    if (points) {
        glUniform4fv(lit.Uniform("pointPlaces"), points, glm::value_ptr(places[0]));
        glUniform3fv(lit.Uniform("pointColors"), points, glm::value_ptr(colors[0]));
    }
}

void SceneDrawer::SetLook(const SurfaceLook& look, const SceneFrame& frame, TextureStore& textures) {
    Program& lit = LitProgram(look, frame.lighting);
    // This holds only while nothing else changes the program between the runs of one `DrawLit`.
    if (using_ != &lit) UseLitProgram(lit, frame);
    glUniform4f(lit.Uniform("color"), look.color.r, look.color.g, look.color.b, look.color.a);
    glUniform3f(lit.Uniform("emissive"), look.emissive.r, look.emissive.g, look.emissive.b);
    glUniform1f(lit.Uniform("shininess"), look.shininess);
    // A shininess of 0 gives a power of 6, 0.5 gives 48 and 1 gives 90.
    glUniform1f(lit.Uniform("glossPower"), glm::mix(6.f, 90.f, look.shininess));
    glUniform1f(lit.Uniform("sheen"), look.sheen);
    if (look.texture) textures.Bind(look.texture, halvings_.at(look.texture.get()));
}

// Without `shown` the whole picture counts as changed. With it, a side thread compares the two
// frames while this thread draws the shadow map, and neither frame may be altered meanwhile.
SceneDrawer::Drawing SceneDrawer::Prepare(const SceneFrame& frame, Vec2 size, const SceneFrame* shown) {
    drawCalls_ = 0;
    std::vector<const DrawItem*> opaque, seeThrough;
    for (const DrawItem& item : frame.items)
        (item.look.IsSeeThrough() ? seeThrough : opaque).push_back(&item);
    const auto distance = [&](const DrawItem* item) {
        return glm::distance(Vec3(item->world[3]), frame.eye);
    };
    // Distances are taken to each item's origin, not to its nearest surface.
    std::ranges::sort(seeThrough, std::greater{}, distance);

    // Groups follow their nearest member, so the nearest are drawn first and what lies behind them fails the
    // depth test before it is shaded.
    std::ranges::sort(opaque, std::less{}, distance);
    // Replaces whatever an earlier call left undrawn. The groups are filled in place here, and
    // both lists are complete before any run points into them.
    Prepared& prepared = prepared_.emplace();
    prepared.size = size;
    prepared.solid = Gather(opaque, frame, size);
    // Each glass item gets a group of its own even when looks are equal, because merging would
    // break the order from back to front.
    for (const DrawItem* item : seeThrough) {
        const Member member = Place(*item, frame, size);
        prepared.glass.push_back({item, {member}, member.pixels, member.texels});
    }

    // Found beside the drawing of the shadow map, which the rasteriser then draws while the picture is drawn.
    std::vector<PixelRect> changed{Whole(size)};
    if (shown) side_.Start([&] { changed = ChangedPixels(*shown, frame, size, kShadowMapSide); });
    GatherHalvings(frame, size);
    if (frame.lighting.shadows) DrawShadowMap(frame, prepared.solid);
    // The side thread writes `changed` by reference, so nothing may read it before this.
    if (shown) side_.Wait();
    instances_.clear();
    // Glass is appended after the solid parts, so one upload serves both.
    prepared.pass = {changed, Within(prepared.solid, changed, false), Within(prepared.glass, changed, false)};
    Upload(instanceBuffer_);

    // At this point the counter holds just the shadow map's draws; `DrawPrepared` starts it again
    // for its own.
    Drawing drawing{drawCalls_, 0, changed};
    for (const PixelRect& rect : changed) drawing.pixels += rect.Area();
    return drawing;
}

// Uses up what was prepared: a second call, or one without `Prepare`, draws nothing and gives 0.
int SceneDrawer::DrawPrepared(const SceneFrame& frame, TextureStore& textures) {
    if (!prepared_) return 0;
    drawCalls_ = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glViewport(0, 0, GLsizei(prepared_->size.x), GLsizei(prepared_->size.y));
    glEnable(GL_SCISSOR_TEST);
    DrawLit(frame, prepared_->pass, textures, instanceBuffer_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // Sent to the rasteriser now, so that it draws the picture while the screen's UI is painted.
    glFlush();
    // Released only after drawing, since the pass points into these groups.
    prepared_.reset();
    return drawCalls_;
}

void SceneDrawer::ClearWithin(const SceneFrame& frame, std::span<const PixelRect> rects) {
    const auto scissor = [](const PixelRect& rect) {
        glScissor(rect.low.x, rect.low.y, rect.high.x - rect.low.x, rect.high.y - rect.low.y);
    };
    PixelRect box;
    for (const PixelRect& rect : rects) box.Add(rect);
    // Between the rectangles the depth is nearer than anything can be, so that the picture kept there
    // stands, and each part is drawn once for all of them rather than once a rectangle.
    if (rects.size() > 1) {
        // With rectangles spanning 0 to 10 and 50 to 60, the box spans 0 to 60. Depth 0 fills it
        // first, so under `GL_LESS` nothing passes between 10 and 50, and the loop below opens the
        // two rectangles again. A single rectangle is its own box and needs none of this.
        scissor(box);
        glClearDepthf(0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepthf(1);
    }
    glClearColor(frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
    for (const PixelRect& rect : rects) {
        scissor(rect);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scissor(box);
}

void SceneDrawer::DrawLit(const SceneFrame& frame, const Pass& pass, TextureStore& textures,
                          GLuint instances) {
    ClearWithin(frame, pass.rects);
    // Triangles run clockwise seen from outside.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // Forgets the program of the last frame, so that the first run uploads this frame's camera and
    // lights even if it uses the same program.
    using_ = nullptr;
    for (const Run& run : pass.solid) {
        SetLook(run.group->first->look, frame, textures);
        DrawRun(run, instances);
    }

    // Glass keeps what lies behind it and is drawn over it, farthest first.
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: glass of alpha 0.5 over 0.5 leaves
    // 0.5 + 0.5 * 0.5 = 0.75, where the colour's factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Glass is still tested against the solid surfaces but leaves no depth, so one pane cannot
    // hide another.
    glDepthMask(GL_FALSE);
    for (const Run& run : pass.glass) {
        SetLook(run.group->first->look, frame, textures);
        DrawRun(run, instances);
    }
    // Depth clears obey the mask, so it is opened again.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Copies hold their meshes weakly and so never keep one alive, but their OpenGL objects stay until
// this runs, the address is reused or the drawer goes.
void SceneDrawer::Sweep() {
    for (auto entry = meshes_.begin(); entry != meshes_.end();) {
        if (!entry->second.original.expired()) {
            ++entry;
            continue;
        }
        glDeleteVertexArrays(1, &entry->second.vertexArray);
        glDeleteBuffers(1, &entry->second.vertices);
        glDeleteBuffers(1, &entry->second.indices);
        // Erasing gives the next entry, so the loop advances by itself only past those it keeps.
        entry = meshes_.erase(entry);
    }
}

}  // namespace engine::gl
