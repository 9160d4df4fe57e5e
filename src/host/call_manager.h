#pragma once

#include <map>

#include "frame/singleton.h"
#include "host/base_call.h"

namespace morvelle {

/// The screens' way to the host: login, pay, share and the native dialogs.
/// It is ready from the end of the first frame. Before that, a call does nothing and keeps nothing.
class CallManager : public Pattern::Singleton<CallManager> {
    COMPONENT(CallManager, Component)
public:
    /// What a dialog answers for its first button. Any other code means that it was left another way.
    static constexpr int kPositive = -1;

    bool IsReady() const { return mInsCall != nullptr; }

    /// `type` is "wx", "qq" or the name of the channel's kit.
    void Login(const std::string& type);
    void ReportRoleInfo(const std::string& userId, const std::string& userName);
    void ChangeAccountLogin();
    bool IsWXAppInstalled();

    // The host's answers do not say which call they belong to, so they go to the last caller. A pay call is
    // answered by one success at most.

    /// `scene` is 0 for a chat and 1 for the timeline. The host never reports a failed share.
    void Share_WXImage(int scene, const std::string& imgPath, Callback<> onSuccess,
                       Callback<int> onError = {});
    void Share_WXWebpage(int scene, const std::string& webpageUrl, const std::string& title,
                         const std::string& description, Callback<> onSuccess, Callback<int> onError = {});

    void Pay_Alipay(const std::string& alipayInfo, Callback<> onSuccess, Callback<int> onError);
    void Pay_WX(const std::string& wxInfo, Callback<> onSuccess, Callback<int> onError);
    void Pay_H5(const std::string& payUrl, Callback<> onSuccess, Callback<int> onError);
    void Pay_Other(const std::string& platform, const std::string& otherPayInfo, Callback<> onSuccess,
                   Callback<int> onError);

    void Alert(const std::string& title, const std::string& message, const std::string& positionButton,
               Callback<int> callback);
    void Alert(const std::string& title, const std::string& message, const std::string& positionButton,
               const std::string& negativeButton, Callback<int> callback);

    /// The usual one-button dialog: "提示", the message, "确定". `then` runs however it is left.
    void Tell(const std::string& message, Callback<int> then = {});
    /// The usual choice between "确定" and "取消".
    void Confirm(const std::string& message, Callback<> onConfirmed);

    static int GetUniqueRandom(const std::function<bool(int)>& exist);

protected:
    void OnStart() override;

private:
    Routine Bind();
    void Share(const std::string& type, const std::string& shareInfo, Callback<> onSuccess,
               Callback<int> onError);
    /// Enters a dialog in the table and returns its id.
    std::string Expect(Callback<int> callback);
    void OnAlertResult(const std::string& result);
    void OnPaySuccess();
    /// An error leaves the call open: a kit may let the player try again and then report a success.
    void OnPayError(const std::string& code);

    Handle<BaseCall> mInsCall;
    Callback<> pay_Success;
    Callback<int> pay_Error;
    Callback<> share_Success;
    Callback<int> share_Error;
    std::map<std::string, Callback<int>> nativeAlertDict;  ///< The unanswered dialogs, by id.
};

}  // namespace morvelle
