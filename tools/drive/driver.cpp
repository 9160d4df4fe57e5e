/*
 * Turns lines of text into input for the app and steps its engine so that the input takes effect.
 * Run looks up the first word in a map of commands and hands the rest of the line to the handler.
 * Handlers post input events and then call Frame, the one place where the engine is stepped, so
 * app time moves only in steps of 1/60 s. Whatever cannot be carried out is thrown as
 * CommandError, with a message for the script's writer.
 */
#include "driver.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

#include "drive/dialogs.h"
#include "drive/screen.h"
#include "drive/targets.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/platform/host_port.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_router.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"

namespace drive {
namespace {

constexpr double kFrame = 1 / 60.0;
// Counted in app time, so it is about 900 frames however long they really take.
constexpr double kLongestUntil = 15;
constexpr int kDragSteps = 12;

double SecondsIn(const std::string& text) {
    size_t used = 0;
    double seconds = -1;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
    }
    // Rejects "1.5x", where stod stops early, and an empty text, which leaves -1. The negated
    // comparison also turns away "nan", for which `seconds < 0` would be false.
    if (used != text.size() || !(seconds >= 0) || seconds > 3600)
        throw CommandError(fmt::format("'{}' is not a number of seconds", text));
    return seconds;
}

/// Splits "name rest of line" at its first space.
std::pair<std::string, std::string> FirstWord(const std::string& line) {
    const auto space = line.find(' ');
    if (space == std::string::npos) return {line, {}};
    // Further spaces stay in the rest, so "type two words" types "two words".
    return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

// The handlers capture `this`, so the driver has to stay alive and in place as long as they are
// used.
Driver::Driver(engine::Engine& engine) : engine_(engine) {
    commands_ = {
        {"wait", [this](const std::string& rest) { Wait(SecondsIn(rest)); }},
        {"until", [this](const std::string& rest) { Until(rest); }},
        {"tap", [this](const std::string& rest) { Tap(rest, 0); }},
        {"hold",
         [this](const std::string& rest) {
             // Split at the last space, because a target may hold spaces itself: "hold Start Game
             // 1.5" holds "Start Game" for 1.5 seconds.
             const auto space = rest.rfind(' ');
             if (space == std::string::npos) throw CommandError("hold takes a target and seconds");
             Tap(rest.substr(0, space), SecondsIn(rest.substr(space + 1)));
         }},
        {"drag", [this](const std::string& rest) { Drag(rest); }},
        {"touch", [this](const std::string& rest) { Touch(rest); }},
        {"type",
         [this](const std::string& rest) {
             engine::Use<engine::Input>().Post(engine::Input::Typed{rest});
             Frame();
         }},
        {"back", [this](const std::string&) { PressBack(); }},
        {"answer", [this](const std::string& rest) { Answer(rest); }},
        {"host", [this](const std::string& rest) { Host(rest); }},
        {"shot", [this](const std::string& rest) { Shot(rest); }},
        {"dump", [this](const std::string&) { Dump(); }},
    };
}

void Driver::Run(const std::string& line) {
    const auto [name, rest] = FirstWord(line);
    const auto command = commands_.find(name);
    if (command == commands_.end()) throw CommandError(fmt::format("there is no command '{}'", name));
    command->second(rest);
}

// The engine is stepped by the same 1/60 s however long the wait before it took. `began` is read
// before that wait, so when frames keep real time the wait counts towards the frame's length.
void Driver::Frame() {
    const auto began = std::chrono::steady_clock::now();
    engine_.WaitForWorld();
    engine_.Step(kFrame);
    if (answersHeldBack_ && answersHeldBack_())
        std::this_thread::sleep_until(began + std::chrono::duration<double>(kFrame));
}

void Driver::Wait(double seconds) {
    // Rounds to whole frames: 0.5 s is 30 frames, and 0.005 s is none.
    for (int frame = 0, frames = static_cast<int>(std::lround(seconds / kFrame)); frame < frames; ++frame)
        Frame();
}

engine::RectTransform& Driver::Require(const std::string& target) {
    if (target.empty()) throw CommandError("no target given");
    engine::RectTransform* found = FindTarget(target);
    if (!found) throw CommandError(fmt::format("nothing visible is named or reads '{}'", target));
    return *found;
}

void Driver::Until(const std::string& target) {
    if (target.empty()) throw CommandError("no target given");
    for (double waited = 0; waited <= kLongestUntil; waited += kFrame) {
        // Checked before the first frame, so a target already in view costs no app time. A dialog
        // has to match by its whole message.
        if (FindTarget(target) || OpenDialogMessage() == target) return;
        Frame();
    }
    throw CommandError(fmt::format("'{}' did not appear within {} s", target, kLongestUntil));
}

void Driver::Tap(const std::string& target, double holdSeconds) {
    RevealInScrollViews(Require(target));
    Frame();
    // Found again, because the frame after the reveal may have moved, replaced or removed the
    // node.
    engine::RectTransform& node = Require(target);
    const engine::Vec2 point = TouchPoint(node);
    const engine::Node* hit = engine::HitTest(point);
    // A press goes to whatever lies at the point, so a covered target fails here instead of
    // pressing something else.
    if (!hit || !TouchReaches(*hit, node))
        throw CommandError(
            fmt::format("'{}' is covered by '{}'", target, hit ? hit->name : "nothing that takes touches"));

    auto& input = engine::Use<engine::Input>();
    input.Post(engine::Input::PointerDown{point});
    Frame();
    Wait(holdSeconds);
    input.Post(engine::Input::PointerUp{point});
    Frame();
    Frame();
}

void Driver::Drag(const std::string& rest) {
    std::istringstream words(rest);
    engine::Vec2 from, to;
    // The eof test refuses words after the fourth number, as in "1 2 3 4 x".
    if (!(words >> from.x >> from.y >> to.x >> to.y) || !(words >> std::ws).eof())
        throw CommandError("drag takes X1 Y1 X2 Y2 in pixels");
    from = FromScreenshot(from);
    to = FromScreenshot(to);
    auto& input = engine::Use<engine::Input>();
    input.Post(engine::Input::PointerDown{from});
    Frame();
    // Each move has a frame of its own, so the app sees a path and not a jump. From x 0 to 120 the
    // pointer goes 10, 20 and so on, and the twelfth step lands on the end point.
    for (int step = 1; step <= kDragSteps; ++step) {
        input.Post(engine::Input::PointerMove{engine::Lerp(from, to, float(step) / kDragSteps)});
        Frame();
    }
    input.Post(engine::Input::PointerUp{to});
    Frame();
}

// Unlike Tap, this presses a bare point without looking at what lies there.
void Driver::Touch(const std::string& rest) {
    std::istringstream words(rest);
    engine::Vec2 point;
    if (!(words >> point.x >> point.y) || !(words >> std::ws).eof())
        throw CommandError("touch takes X Y in pixels");
    point = FromScreenshot(point);
    auto& input = engine::Use<engine::Input>();
    input.Post(engine::Input::PointerDown{point});
    Frame();
    input.Post(engine::Input::PointerUp{point});
    Frame();
    Frame();
}

void Driver::PressBack() {
    auto& input = engine::Use<engine::Input>();
    // The key goes down and up in separate frames, so that the app sees it held for one.
    input.Post(engine::Input::KeyDown{engine::Key::Back});
    Frame();
    input.Post(engine::Input::KeyUp{engine::Key::Back});
    Frame();
}

void Driver::Shot(const std::string& file) {
    if (!file.ends_with(".png")) throw CommandError("shot takes a file name that ends in .png");
    const engine::Picture picture = ShownScreen();
    try {
        // A failure to encode or write becomes a CommandError, like any other command that fails.
        engine::WriteFileAtomically(file, picture.EncodePng(/*withAlpha=*/false));
    } catch (const std::exception& error) {
        throw CommandError(error.what());
    }
}

void Driver::Answer(const std::string& rest) {
    int button = 0;
    try {
        size_t used = 0;
        button = std::stoi(rest, &used);
        // stoi would take "1x" as 1. The exception thrown here is caught just below and gives the
        // same message as text that is no number.
        if (used != rest.size()) throw std::invalid_argument(rest);
    } catch (const std::exception&) {
        throw CommandError(fmt::format("'{}' is not a button number", rest));
    }
    if (!AnswerDialog(button)) throw CommandError(fmt::format("no open dialog has a button {}", button));
    Frame();
}

void Driver::Host(const std::string& rest) {
    const auto [callback, payload] = FirstWord(rest);
    if (!callback.starts_with("Platform2Zenet_"))
        throw CommandError(fmt::format("'{}' is not a host callback", callback));
    // The payload is all that follows the callback's name, spaces included, and is empty when
    // nothing does.
    engine::Use<engine::HostPort>().Post("RecvManager", callback, payload);
    Frame();
}

engine::Vec2 Driver::FromScreenshot(engine::Vec2 point) const {
    // Screenshots count y downwards and the engine's screen counts it upwards: on a screen 720
    // high, y 100 becomes 620.
    return {point.x, engine_.screenSize.y - point.y};
}

void Driver::Dump() {
    nlohmann::json views = nlohmann::json::array();
    bool busy = false;
    // The managers are asked only if they exist; before that the dump shows no views and is not
    // busy.
    if (morvelle::UIManager::HasInstance()) {
        for (const morvelle::UIViewBase* view : morvelle::UIManager::Instance()->StackedViews())
            views.push_back(view->node().name);
    }
    if (morvelle::UIRoot::HasInstance()) busy = morvelle::UIRoot::Instance()->isBusy();
    const std::string dialog = OpenDialogMessage();
    const nlohmann::json dump = {{"views", views},
                                 {"busy", busy},
                                 {"dialog", dialog.empty() ? nlohmann::json() : nlohmann::json(dialog)},
                                 {"texts", VisibleTexts()}};
    // Written as one line, and endl flushes it, so that a program reading through a pipe gets it
    // at once.
    std::cout << dump.dump() << std::endl;
}

}  // namespace drive
