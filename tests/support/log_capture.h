#pragma once

#include <string>
#include <vector>

namespace engine {

/// Collects the log while it lives. An exception that escaped a hook or callback fails the test unless the
/// test took its line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// Removes the lines that contain `text` and tells how many there were.
    int Take(std::string_view text);

    std::vector<std::string> lines;
};

}  // namespace engine
