#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace engine {

/// The debug log of the process. It writes to standard error unless a sink is set.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, format, fmt::make_format_args(args...));
    }

    /// Logs an error that only a mistake of the code can cause, never bad input: the app goes on, and a test
    /// fails on it.
    template <class... Args>
    static void Fault(fmt::format_string<Args...> format, Args&&... args) {
        Faulted(fmt::format(format, std::forward<Args>(args)...));
    }
    /// Logs an error that escaped a hook, routine or callback, and tells the exception observer.
    static void Escaped(const std::exception& error);
    /// Whether a line of the log is one of the two above.
    static bool TellsOfAFault(std::string_view line);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// A sink hears every line, also while the log is switched off: that is how tools and tests listen in.
    static void SetSink(Sink sink);
    static void SetExceptionObserver(std::function<void(std::string_view)> observer);

private:
    static void Faulted(std::string_view message);
    static void Write(Level level, fmt::string_view format, fmt::format_args args);
};

/// Runs `work`; an error that escapes it is logged and ends that one call.
template <class Work>
void Guarded(Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Escaped(error);
    }
}

}  // namespace engine
