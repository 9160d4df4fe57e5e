#pragma once

namespace engine {}

// The app speaks the engine's vocabulary without a prefix.
namespace morvelle {
using namespace engine;
}
