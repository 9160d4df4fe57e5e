#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace morvelle {

/// One daily task of the rewards popup: what it gives, and the button that does it.
class TaskTemplate : public Component {
    COMPONENT(TaskTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;

    Handle<Button> btnAction;
    Handle<Text> txtDesc;
};

}  // namespace morvelle
