/*
 * Gathers log lines through a sink and judges them on destruction.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {

LogCapture::LogCapture() {
    Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    // The sink captures `this`, so it is removed first.
    Log::SetSink({});
    for (const std::string& line : lines) {
        if (Log::TellsOfAFault(line)) ADD_FAILURE() << line;
    }
    // Failures added just above count too.
    if (!testing::Test::HasFailure()) return;
    for (const std::string& line : lines) fmt::print("log: {}\n", line);
}

int LogCapture::Take(std::string_view text) {
    // An empty `text` matches every line.
    return std::erase_if(lines, [&](const std::string& line) { return line.find(text) != line.npos; });
}

}  // namespace engine
