/*
 * Carries calls out to the host at once, and messages from it into the scene at the next frame's
 * start. Posted messages wait in `inbox_` and are delivered in the order they came.
 */
#include "engine/platform/host_port.h"

namespace engine {

HostResult HostPort::Call(const std::string& method, const HostArguments& arguments) const {
    if (!activity) throw HostError("there is no host to take " + method);
    return activity->Call(method, arguments);
}

void HostPort::Post(std::string nodeName, std::string method, std::string payload) {
    inbox_.push_back({std::move(nodeName), std::move(method), std::move(payload)});
}

void HostPort::OnBeginFrame() {
    // Emptying the inbox first lets a receiver post again without disturbing this loop; its
    // message waits for the next frame.
    for (const Message& message : std::exchange(inbox_, {})) Guarded([&] { Deliver(message); });
}

void HostPort::Deliver(const Message& message) {
    const auto readPayload = [&](const ValueType& type, void* value) {
        // The cast below is valid only for a text parameter.
        if (type.kind != ValueType::Kind::Text) throw HostError(message.method + " takes no text");
        *static_cast<std::string*>(value) = message.payload;
    };
    if (const Node* node = Engine::Get().Scene().FindNearest(message.nodeName)) {
        for (const auto& component : node->Components()) {
            // The first component with an action of that name takes the message; later ones do not
            // see it.
            if (const Action* action = component->GetType().FindAction(message.method))
                return action->bind(readPayload)(*component, nullptr);
        }
    }
    Log::Error("Nothing on {} receives {}", message.nodeName, message.method);
}

}  // namespace engine
