#include "host/recv_manager.h"

#include "engine/core/describe.h"
#include "host/android_call.h"

namespace morvelle {

DESCRIBE(RecvManager,
         FIELDS(onGetAccountInfoHandler, onGetWXCodeHandler, onGetErrorCodeHandler, onPaySuccessHandler,
                onShareSuccessHandler, onAlertResultHandler, onActionHandler, onGetYSDKLoginSuccHandler,
                onGetYSDKLoginFailHandler, onGetYSDKUserInfoHandler),
         ACTIONS(Platform2Zenet_OnGetAccountInfo, Platform2Zenet_OnGetWXCode, Platform2Zenet_OnGetErrorCode,
                 Platform2Zenet_OnPaySuccess, Platform2Zenet_OnShareSuccess, Platform2Zenet_OnAlertResult,
                 Platform2Zenet_OnCustomAction, Platform2Zenet_OnGetYSDKLoginSucc,
                 Platform2Zenet_OnGetYSDKLoginFail, Platform2Zenet_OnGetYSDKUserInfo))

void RecvManager::OnStart() {
    AndroidCall::AndroidCallIns();
}

}  // namespace morvelle
