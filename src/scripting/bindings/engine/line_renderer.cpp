// A cord through points of the world; with no points it runs between the nodes `from` and `to`.
#include "engine/render/mesh_renderer.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::LineRenderer;

[[maybe_unused]] const bool kBound = Bind<LineRenderer>("LineRenderer", "MeshRenderer")
                                         .Property<&LineRenderer::points>("points")
                                         .Property<&LineRenderer::width>("width")
                                         .Property<&LineRenderer::from>("from")
                                         .Property<&LineRenderer::to>("to");

}  // namespace
}  // namespace morvelle::lua
