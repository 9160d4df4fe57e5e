// A renderer of a mesh. Its material may be shared with other renderers, so a change to it shows on all.
#include "engine/render/mesh_renderer.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::MeshRenderer;

[[maybe_unused]] const bool kBound = Bind<MeshRenderer>("MeshRenderer", "Component")
                                         .Property<&MeshRenderer::material>("sharedMaterial")
                                         .Property<&MeshRenderer::castShadows>("castShadows")
                                         .Property<&MeshRenderer::size>("size");

}  // namespace
}  // namespace morvelle::lua
