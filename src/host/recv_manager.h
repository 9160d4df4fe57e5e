#pragma once

#include "frame/singleton.h"

namespace morvelle {

using ConcreteEventWithString = Event<const std::string&>;

/// Receives the host's "Platform2Zenet_" callbacks, which are addressed to the scene node "RecvManager", and
/// raises most of them as events.
class RecvManager : public Pattern::Singleton<RecvManager> {
    COMPONENT(RecvManager, Component)
public:
    ConcreteEventWithString onGetAccountInfoHandler;  ///< JSON: "loginType", "openid", "authtoken".
    ConcreteEventWithString onGetWXCodeHandler;       ///< The authorisation code.
    ConcreteEventWithString onGetErrorCodeHandler;    ///< A pay error, in decimal.
    Event<> onPaySuccessHandler;
    Event<> onShareSuccessHandler;
    ConcreteEventWithString onAlertResultHandler;       ///< JSON: "alertId", "which".
    ConcreteEventWithString onActionHandler;            ///< The action's name.
    ConcreteEventWithString onGetYSDKLoginSuccHandler;  ///< JSON: "openid".
    ConcreteEventWithString onGetYSDKLoginFailHandler;
    ConcreteEventWithString
        onGetYSDKUserInfoHandler;  ///< JSON: "nickname", "picture_large", "gender", "openid".

protected:
    void OnStart() override;
    /// Stays reachable while the app quits, for late callbacks.
    void OnApplicationQuit() override {}

private:
    using Payload = const std::string&;

    void Platform2Zenet_OnGetAccountInfo(Payload info) { onGetAccountInfoHandler.Raise(info); }
    void Platform2Zenet_OnGetWXCode(Payload code) { onGetWXCodeHandler.Raise(code); }
    void Platform2Zenet_OnGetErrorCode(Payload code) { onGetErrorCodeHandler.Raise(code); }
    void Platform2Zenet_OnPaySuccess(Payload) { onPaySuccessHandler.Raise(); }
    void Platform2Zenet_OnShareSuccess(Payload) { onShareSuccessHandler.Raise(); }
    void Platform2Zenet_OnAlertResult(Payload result) { onAlertResultHandler.Raise(result); }
    void Platform2Zenet_OnCustomAction(Payload action) { onActionHandler.Raise(action); }
    void Platform2Zenet_OnGetYSDKLoginSucc(Payload info) { onGetYSDKLoginSuccHandler.Raise(info); }
    void Platform2Zenet_OnGetYSDKLoginFail(Payload reason) { onGetYSDKLoginFailHandler.Raise(reason); }
    void Platform2Zenet_OnGetYSDKUserInfo(Payload info) { onGetYSDKUserInfoHandler.Raise(info); }

    // The store purchase and the vendor order are handled here, not raised: no screen listens for them.

    /// Hands the store's receipt to the payment popup, if one is open.
    void Platform2Zenet_OnCompleteTransaction(Payload receipt);
    void Platform2Zenet_OnFailedTransaction(Payload);
    /// Has the server complete the vendor's order and gives its answer back to the host.
    void Platform2Zenet_FillMetaOrder(Payload fillInfo);
};

}  // namespace morvelle
