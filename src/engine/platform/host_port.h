#pragma once

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

struct HostError : std::runtime_error {
    using runtime_error::runtime_error;
};

using HostArguments = std::vector<std::string>;
using HostResult = std::variant<std::monostate, bool, std::string>;

/// The native program that the app runs inside.
class HostActivity : public Object {
public:
    /// Throws `HostError` when there is no method of that name for that many arguments.
    virtual HostResult Call(const std::string& method, const HostArguments& arguments) = 0;
};

/// The way between the app and its host, in both directions: `Use<HostPort>()`.
class HostPort : public System {
public:
    Handle<HostActivity> activity;

    /// Throws `HostError` when there is no host, or when it does.
    HostResult Call(const std::string& method, const HostArguments& arguments = {}) const;

    /// At the beginning of the next frame, hands `payload` to the action `method` on the scene node of that
    /// name. The action takes one string. A message that finds no receiver is logged and dropped.
    void Post(std::string nodeName, std::string method, std::string payload);

    void OnBeginFrame() override;

private:
    struct Message {
        std::string nodeName, method, payload;
    };

    static void Deliver(const Message& message);

    std::vector<Message> inbox_;
};

}  // namespace engine
