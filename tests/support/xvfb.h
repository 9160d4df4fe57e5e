#pragma once

namespace engine {

/// Gives this process an X display of its own, which the browser engine needs: a virtual one, started on
/// first use and stopped when the process ends.
void UseVirtualDisplay();

}  // namespace engine
