#pragma once

#include <string>

#include "engine/core/engine.h"
#include "frame/prelude.h"

namespace morvelle {

/// What the app asks of its host on any platform. Here, nothing happens.
class BaseCall : public Component {
    COMPONENT(BaseCall, Component)
public:
    virtual void Login(const std::string& /*type*/) {}
    virtual void Pay(const std::string& /*type*/, const std::string& /*payInfo*/) {}
    virtual void Share(const std::string& /*type*/, const std::string& /*shareInfo*/) {}
    virtual void Alert(const std::string& /*title*/, const std::string& /*message*/,
                       const std::string& /*positionButton*/, const std::string& /*alertId*/) {}
    virtual void Alert(const std::string& /*title*/, const std::string& /*message*/,
                       const std::string& /*positionButton*/, const std::string& /*negativeButton*/,
                       const std::string& /*alertId*/) {}
    virtual bool IsWXAppInstalled() { return false; }
    virtual void ReportRoleInfo(const std::string& /*userId*/, const std::string& /*userName*/) {}
    virtual void ChangeAccountLogin() {}

protected:
    BaseCall() = default;

    /// This run's one `T`, made on first use on a new scene node of that name.
    template <class T>
    static Handle<T> OnOwnNode(const char* name) {
        Handle<T>& instance = Use<Handle<T>>();
        if (!instance) instance = &Engine::Get().Scene().AddChild(name).Add<T>();
        return instance;
    }
};

}  // namespace morvelle
