#pragma once

#include <cstddef>

namespace engine {

/// How many objects (nodes, components and the like) are alive: a screen that is opened and closed again
/// must leave it where it was.
std::size_t LiveObjectCount();

}  // namespace engine
