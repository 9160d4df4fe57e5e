#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

// Put beside a `Button`, these open or leave a screen without any code in the view. `UIRoot` hears them.
namespace morvelle {

/// The data of a "UIOpenViewMessage".
struct OpenViewMessage {
    std::string path;
};

class UIOpenViewMessage : public Component {
    COMPONENT(UIOpenViewMessage, Component)

public:
    std::string path;

private:
    void OnCreate() override;
};

class UIBackMessage : public Component {
    COMPONENT(UIBackMessage, Component)

    void OnCreate() override;
};

}  // namespace morvelle
