#pragma once

#include <string>
#include <vector>

namespace engine {

/// Collects the log while it lives. A line that tells of a fault of the code, such as an exception that
/// escaped a hook or callback, fails the test unless the test took it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// Removes the lines that contain `text` and tells how many there were.
    int Take(std::string_view text);

    std::vector<std::string> lines;
};

}  // namespace engine
