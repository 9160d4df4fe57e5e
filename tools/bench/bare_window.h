#pragma once

namespace morvelle::bench {

/// The highest resident memory, in megabytes, of a child that only opens an OpenGL ES window and presents
/// it once: what any app drawn this way pays before it holds anything of its own. The median of `runs`.
double BareWindowPeakMegabytes(int runs);

}  // namespace morvelle::bench
