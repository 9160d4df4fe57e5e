#pragma once

#include <limits>
#include <string>

namespace morvelle::sandbox {

/// As a number of times: until the faults are cleared.
inline constexpr int kAlways = std::numeric_limits<int>::max();

/// What happens to a request in place of its usual answer. Only a delayed, patched, lost or stale request
/// takes effect.
struct Fault {
    enum class Kind { None, Answer, Patch, HttpStatus, Drop, Lost, Stale, Garbage, Delay };

    /// A well-formed answer with this `errorCode`.
    static Fault ServerCode(int code) { return Answer(R"({"errorCode":)" + std::to_string(code) + "}"); }
    /// This JSON text is the answer to a call; these bytes are the answer for a file.
    static Fault Answer(std::string text) { return {Kind::Answer, 0, std::move(text)}; }
    /// The true answer to a call with this JSON merge patch applied: null removes a member.
    static Fault Patch(std::string json) { return {Kind::Patch, 0, std::move(json)}; }
    static Fault HttpStatus(int status) { return {Kind::HttpStatus, status}; }
    /// The connection closes before any of the body is sent.
    static Fault Drop() { return {Kind::Drop}; }
    /// A call takes effect, and then the connection closes before its answer is sent: what a client sees
    /// that stopped waiting for a slow server.
    static Fault Lost() { return {Kind::Lost}; }
    /// A call takes effect at once, and its answer waits for `Sandbox::ClearFaults`: an answer that tells
    /// what the server held when the request came, and arrives after what happened since.
    static Fault Stale() { return {Kind::Stale}; }
    /// Status 200 with bytes that are no answer, picture or bundle.
    static Fault Garbage() { return {Kind::Garbage}; }
    /// Real time, not the engine's.
    static Fault Delay(int milliseconds) { return {Kind::Delay, milliseconds}; }
    /// The request waits for `Sandbox::ClearFaults`: a late answer without a race.
    static Fault Hold() { return Delay(kAlways); }

    Kind kind = Kind::None;
    int number = 0;
    std::string text;
};

}  // namespace morvelle::sandbox
