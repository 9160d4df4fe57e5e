#include "drive/random_player.h"

#include <fmt/format.h>

#include <array>

#include "drive/dialogs.h"
#include "drive/targets.h"
#include "engine/core/engine.h"
#include "frame/ui_root.h"

namespace drive {
namespace {

constexpr double kFrame = 1 / 60.0;

struct Payload {
    const char* callback;
    const char* text;
};

/// What the host's kits really send, to start from.
constexpr std::array<Payload, 14> kRecorded = {{
    {"OnGetAccountInfo", R"({"loginType":"wx","openid":"random-player","authtoken":"kit-token"})"},
    {"OnGetAccountInfo", R"({"loginType":"qq","openid":"","authtoken":""})"},
    {"OnGetWXCode", "wx-code-0001"},
    {"OnGetErrorCode", "-2"},
    {"OnGetErrorCode", "6001"},
    {"OnPaySuccess", ""},
    {"OnShareSuccess", ""},
    {"OnAlertResult", R"({"alertId":1,"which":-1})"},
    {"OnAlertResult", R"({"alertId":2,"which":-2})"},
    {"OnCustomAction", "back"},
    {"OnGetYSDKLoginSucc", R"({"openid":"ysdk-player"})"},
    {"OnGetYSDKLoginFail", "cancelled"},
    {"OnGetYSDKUserInfo",
     R"({"nickname":"玩家","picture_large":"http://127.0.0.1:9/none.png","gender":"男","openid":"ysdk-player"})"},
    {"OnGetYSDKUserInfo", R"({"nickname":null,"gender":3})"},
}};

/// Characters that break parsers, and some that draw; whole characters, as a host or a keyboard sends.
constexpr std::array<std::string_view, 24> kAlphabet = {"{", "}", "[",  "]",  "\"", ":",  ",",     "0",
                                                        "7", "-", ".",  "e",  " ",  "\\", "null",  "true",
                                                        "a", "Z", "玩", "家", "💥",  "\t", "1e400", "\\u0000"};

/// Whether the app keeps the player waiting. A dialog over the overlay, such as a pay kit asking to confirm,
/// waits for the player, who can answer it.
bool IsBusy() {
    return morvelle::UIRoot::HasInstance() && morvelle::UIRoot::Instance()->isBusy() &&
           OpenDialogMessage().empty();
}

}  // namespace

bool WaitUntilIdle(Driver& driver, double mostSeconds) {
    // Behind a host dialog, such as a pay kit's sheet, the overlay waits on the player's answer.
    for (double waited = 0; IsBusy() && OpenDialogMessage().empty(); waited += kFrame) {
        if (waited > mostSeconds) return false;
        driver.Wait(kFrame);
    }
    return true;
}

RandomPlayer::RandomPlayer(engine::Engine& engine, Driver& driver, std::uint64_t seed)
    : engine_(engine), driver_(driver), random_(seed) {}

std::string RandomPlayer::Step() {
    const std::string action = PickAction();
    try {
        driver_.Run(action);
    } catch (const CommandError&) {
        // The screen moved on between picking and playing; the player just missed.
    }
    return action;
}

std::string RandomPlayer::PickAction() {
    // A native dialog takes no touches, so the player mostly answers it.
    if (!OpenDialogMessage().empty() && Below(4)) return fmt::format("answer {}", Below(3) - 2);
    const int roll = Below(100);
    if (roll < 62) return TouchSomething();
    if (roll < 72) return DragSomewhere();
    if (roll < 79) return "back";
    if (roll < 91) return HostCallback();
    if (roll < 96) return "type " + RandomText(12);
    return fmt::format("wait {:.2f}", 0.2 + Below(300) / 100.0);
}

std::string RandomPlayer::TouchSomething() {
    const std::vector<engine::RectTransform*> rects = VisibleRects();
    if (rects.empty()) return DragSomewhere();
    // Most touches land on the topmost things, where the buttons are.
    const int pick = Below(2) ? Below(std::min<int>(8, std::ssize(rects))) : Below(std::ssize(rects));
    const engine::Vec2 point = TouchPoint(*rects[pick]);
    return fmt::format("touch {:.1f} {:.1f}", point.x, engine_.screenSize.y - point.y);
}

std::string RandomPlayer::DragSomewhere() {
    const engine::Vec2 size = engine_.screenSize;
    const auto x = [&] { return Below(static_cast<int>(size.x)); };
    const auto y = [&] { return Below(static_cast<int>(size.y)); };
    return fmt::format("drag {} {} {} {}", x(), y(), x(), y());
}

std::string RandomPlayer::HostCallback() {
    const Payload& recorded = kRecorded[Below(kRecorded.size())];
    std::string payload = recorded.text;
    switch (Below(4)) {
        case 0:  // a damaged one: cut short
            payload.resize(payload.empty() ? 0 : Below(payload.size() + 1));
            break;
        case 1:  // or with something let in
            if (!payload.empty()) payload.insert(Below(payload.size()), kAlphabet[Below(kAlphabet.size())]);
            break;
        case 2:  // or made up
            payload = RandomText(40);
            break;
        default:  // as sent
            break;
    }
    return fmt::format("host Platform2Zenet_{} {}", recorded.callback, payload);
}

std::string RandomPlayer::RandomText(int mostLength) {
    std::string text;
    for (int i = 0, length = Below(mostLength + 1); i < length; ++i)
        text += kAlphabet[Below(kAlphabet.size())];
    return text;
}

}  // namespace drive
