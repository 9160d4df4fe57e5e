#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

namespace drive {

/// A command that could not be carried out, and why.
struct CommandError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Plays the app as a person would, one command a line, on a clock that takes no time while requests are in
/// flight.
class Driver {
public:
    explicit Driver(engine::Engine& engine);

    /// Throws `CommandError`.
    void Run(const std::string& line);

    /// Runs frames for that much app time.
    void Wait(double seconds);

    /// While `answersHeldBack` says that the server holds an answer back, the app's frames wait for no
    /// answer, not even those that are not held, and app time would run far ahead of them. So each frame then
    /// lasts its app time in real time as well, as in a window, and those answers still come within the app
    /// time that a script waits for them.
    void KeepRealTimeWhile(std::function<bool()> answersHeldBack) {
        answersHeldBack_ = std::move(answersHeldBack);
    }

private:
    using Command = std::function<void(const std::string& rest)>;

    void Frame();
    engine::RectTransform& Require(const std::string& target);
    void Tap(const std::string& target, double holdSeconds);
    void Until(const std::string& target);
    void Drag(const std::string& rest);
    void Touch(const std::string& rest);
    void PressBack();
    void Shot(const std::string& file);
    void Host(const std::string& rest);
    void Answer(const std::string& rest);
    void Dump();
    /// From pixels from the upper-left corner, as in a screenshot.
    engine::Vec2 FromScreenshot(engine::Vec2 point) const;

    engine::Engine& engine_;
    std::map<std::string, Command> commands_;
    std::function<bool()> answersHeldBack_;
};

}  // namespace drive
