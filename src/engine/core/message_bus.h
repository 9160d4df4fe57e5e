#pragma once

#include <any>
#include <map>
#include <string>

#include "engine/core/event.h"

namespace engine {

struct Message {
    std::string name;
    Handle<Object> sender;
    std::any data;

    /// The data if it is a `T`, else null.
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&data);
    }
};

/// Carries messages by name between parts of the app that do not know one another. Sending is immediate,
/// and a listener leaves the bus with its owner.
class MessageBus {
public:
    void Listen(const std::string& name, Callback<const Message&> listener);
    void Send(const std::string& name);
    void Send(const std::string& name, Object& sender, std::any data = {});

private:
    std::map<std::string, Event<const Message&>> events_;
};

MessageBus& Messages();

}  // namespace engine
