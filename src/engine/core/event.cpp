#include "engine/core/event.h"

#include "engine/core/component.h"

namespace engine {

void EventBase::RunWired() const {
    for (const WiredAction& action : std::vector(wired)) {
        if (!action.target) continue;
        Guarded([&] { action.call(*action.target, static_cast<Component*>(action.sender.Get())); });
    }
}

}  // namespace engine
