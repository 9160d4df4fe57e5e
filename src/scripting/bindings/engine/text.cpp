/*
 * Lets scripts read and write the text and colour of an `engine::Text`, seen as a kind of
 * `Component`.
 */
#include "engine/ui/text.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

[[maybe_unused]] const bool kBound = Bind<engine::Text>("Text", "Component")
                                         .Property<&engine::Text::text>("text")
                                         .Property<&engine::Text::color>("color");

}  // namespace
}  // namespace morvelle::lua
