#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace morvelle::bench {

/// The crane screen in children of its own, with the rasteriser's default threads and with two, in turns:
/// the screen's cost standing still, the frame's median each way, the main thread's share of a frame, and
/// the part of a frame that no number of threads shortens, fitted from the two medians as `crane_serial_ms`.
nlohmann::json CraneSplitFigures(const std::string& server, int runs);

}  // namespace morvelle::bench
