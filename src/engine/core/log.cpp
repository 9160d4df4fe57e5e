/*
 * Formats log lines and hands each to one destination: the sink if one is set, else standard error
 * while the log is enabled. Escaped and Faulted open their lines with a prefix, and TellsOfAFault
 * finds such lines again by that prefix alone, so the two sides must share the constants.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

constexpr std::string_view kEscapedPrefix = "Exception: ";
constexpr std::string_view kFaultPrefix = "Fault: ";

bool logEnabled = true;
Log::Sink logSink;
std::function<void(std::string_view)> exceptionObserver;

}  // namespace

void Log::Escaped(const std::exception& error) {
    Error("{}{}", kEscapedPrefix, error.what());
    if (exceptionObserver) exceptionObserver(error.what());
}

void Log::Faulted(std::string_view message) {
    Error("{}{}", kFaultPrefix, message);
}

bool Log::TellsOfAFault(std::string_view line) {
    return line.starts_with(kEscapedPrefix) || line.starts_with(kFaultPrefix);
}

void Log::SetEnabled(bool enabled) {
    logEnabled = enabled;
}

bool Log::IsEnabled() {
    return logEnabled;
}

void Log::SetSink(Sink sink) {
    logSink = std::move(sink);
}

void Log::SetExceptionObserver(std::function<void(std::string_view)> observer) {
    exceptionObserver = std::move(observer);
}

void Log::Write(Level level, fmt::string_view format, fmt::format_args args) {
    if (logSink) return logSink(level, fmt::vformat(format, args));
    if (!logEnabled) return;
    // Indexed by the value of Level, so the order must follow the enum: Warning is 1 and gives
    // "warning: ". A sink gets the level instead of this prefix.
    constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
    fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], fmt::vformat(format, args));
}

}  // namespace engine
