#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"

namespace engine {

class Component;

/// A call that a template wired to an event, such as `onClick="GoToCharge 1"`.
struct WiredAction {
    Handle<Object> target;
    std::function<void(Object& target, Component* sender)> call;
    Handle<Object> sender;
};

/// The part of an event that belongs to its template and is copied with it.
class EventBase {
public:
    std::vector<WiredAction> wired;

protected:
    void RunWired() const;
};

/// Calls what its template wired, then its listeners in the order they were added.
template <class... Args>
class Event : public EventBase {
public:
    void Listen(Callback<Args...> listener) {
        std::erase_if(listeners_, [](const auto& known) { return !known->IsAlive(); });
        listeners_.push_back(std::make_shared<Callback<Args...>>(std::move(listener)));
    }

    /// Makes `listener` the only one, as a recycled list cell needs.
    void Replace(Callback<Args...> listener) {
        Clear();
        Listen(std::move(listener));
    }

    void Forget(const Object& owner) {
        std::erase_if(listeners_, [&](const auto& listener) { return listener->IsOwnedBy(owner); });
    }

    void Clear() { listeners_.clear(); }

    /// A listener added or removed meanwhile takes effect from the next raise.
    void Raise(Args... args) const {
        const auto listeners = listeners_;
        RunWired();
        for (const auto& listener : listeners) (*listener)(args...);
    }

private:
    std::vector<std::shared_ptr<const Callback<Args...>>> listeners_;
};

}  // namespace engine
