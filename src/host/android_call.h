#pragma once

#include "engine/platform/host_port.h"
#include "host/base_call.h"

namespace morvelle {

/// Calls the host activity's "Zenet2Platform_" methods. A failure of the host reaches the caller as
/// `HostError`; answers that come later arrive at `RecvManager`.
class AndroidCall : public BaseCall {
    COMPONENT(AndroidCall, BaseCall)
public:
    static Handle<AndroidCall> AndroidCallIns() { return OnOwnNode<AndroidCall>("AndroidCall"); }
    static void DoJavaCall(const std::string& methodName, const HostArguments& args = {});

    // Screens reach these through `CallManager`.
    void Login(const std::string& type) override;
    void Pay(const std::string& type, const std::string& payInfo) override;
    void Share(const std::string& type, const std::string& shareInfo) override;
    void Alert(const std::string& title, const std::string& message, const std::string& positionButton,
               const std::string& alertId) override;
    void Alert(const std::string& title, const std::string& message, const std::string& positionButton,
               const std::string& negativeButton, const std::string& alertId) override;
    bool IsWXAppInstalled() override { return true; }
    void ReportRoleInfo(const std::string& userId, const std::string& userName) override;
    void ChangeAccountLogin() override;

    /// The code of the store that this copy was shipped through, such as "c1004".
    std::string GetChannel();
    /// Whether the vendor's kit knows no account yet.
    bool IsOpenIdEmpty();
    void Logout();
    void Quit();
    void Ready();
    void QueryUserInfo();
    void LoginUIReady();
    void FillMetaOrder(const std::string& order);
};

}  // namespace morvelle
