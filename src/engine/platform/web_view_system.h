#pragma once

#include "engine/core/engine.h"
#include "engine/platform/web_view_module.h"

namespace engine {

/// Loads the web engine module on first use and runs the browser engine with the frame.
class WebViews : public System {
public:
    /// Null, with the reason logged once, when the module cannot be loaded.
    const web_module::Api* Module();

    void OnBeginFrame() override;
    /// Until every page has loaded and answered for its input, each wait bounded by the module.
    void WaitForWorld() override;

private:
    void Pump(bool wait) const;

    const web_module::Api* api_ = nullptr;
    bool tried_ = false;
};

}  // namespace engine
