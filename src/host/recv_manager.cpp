/*
 * Takes the callbacks that the host sends by name and passes them on inside the app. Most become
 * events for listeners such as CallManager. Store purchases go to the payment popup instead, and a
 * vendor order goes to DollServiceManager, whose answer returns to the host through AndroidCall.
 */
#include "host/recv_manager.h"

#include "engine/core/describe.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/android_call.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

/// The popup lies above the bridge, so it is found by its class name.
UIViewBase* OpenPaymentPopup() {
    return UIManager::Instance()->GetViewOfClass("UI_Popup_Payment");
}

}  // namespace

// The host addresses the actions by these names, so renaming one needs the same change on the
// host's side.
DESCRIBE(RecvManager,
         FIELDS(onGetAccountInfoHandler, onGetWXCodeHandler, onGetErrorCodeHandler, onPaySuccessHandler,
                onShareSuccessHandler, onAlertResultHandler, onActionHandler, onGetYSDKLoginSuccHandler,
                onGetYSDKLoginFailHandler, onGetYSDKUserInfoHandler),
         ACTIONS(Platform2Zenet_OnGetAccountInfo, Platform2Zenet_OnGetWXCode, Platform2Zenet_OnGetErrorCode,
                 Platform2Zenet_OnPaySuccess, Platform2Zenet_OnShareSuccess, Platform2Zenet_OnAlertResult,
                 Platform2Zenet_OnCustomAction, Platform2Zenet_OnGetYSDKLoginSucc,
                 Platform2Zenet_OnGetYSDKLoginFail, Platform2Zenet_OnGetYSDKUserInfo,
                 Platform2Zenet_OnCompleteTransaction, Platform2Zenet_OnFailedTransaction,
                 Platform2Zenet_FillMetaOrder))

void RecvManager::OnStart() {
    // Makes the bridge's node at the start; later uses get this same instance.
    AndroidCall::AndroidCallIns();
}

void RecvManager::Platform2Zenet_OnCompleteTransaction(Payload receipt) {
    UIViewBase* popup = OpenPaymentPopup();
    // Looked up by text at run time, so the compiler will not notice if VerifyReceiptIAP is
    // renamed in the popup.
    const Action* verify = popup ? popup->GetType().FindAction("VerifyReceiptIAP") : nullptr;
    if (!verify) return;
    // Each text parameter of the action is filled with the receipt. Capturing it by reference
    // holds because the action is called before this method returns.
    const auto call = verify->bind([&receipt](const ValueType& type, void* value) {
        if (type.kind == ValueType::Kind::Text) *static_cast<std::string*>(value) = receipt;
    });
    call(*popup, nullptr);
}

void RecvManager::Platform2Zenet_OnFailedTransaction(Payload) {
    // Done before the popup is looked for, so the busy state ends even when none is open.
    UIRoot::Instance()->SetBusy(false);
    if (UIViewBase* popup = OpenPaymentPopup()) popup->Back(true);
}

void RecvManager::Platform2Zenet_FillMetaOrder(Payload fillInfo) {
    DollServiceManager::Instance()->FillMetaOrder(
        fillInfo,
        {this, [](const std::string& answer) { AndroidCall::AndroidCallIns()->FillMetaOrder(answer); }},
        {this, [](int) {}});  // The host hears nothing of a failure, and the player sees nothing.
}

}  // namespace morvelle
