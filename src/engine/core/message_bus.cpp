/*
 * Keeps one event per name, created by whichever comes first, a listener or a message, so a name
 * that nobody listens to may still be sent.
 */
#include "engine/core/message_bus.h"

#include "engine/core/engine.h"

namespace engine {

void MessageBus::Listen(const std::string& name, Callback<const Message&> listener) {
    events_[name].Listen(std::move(listener));
}

void MessageBus::Send(const std::string& name) {
    events_[name].Raise({name});
}

void MessageBus::Send(const std::string& name, Object& sender, std::any data) {
    events_[name].Raise({name, &sender, std::move(data)});
}

MessageBus& Messages() {
    return Use<MessageBus>();
}

}  // namespace engine
