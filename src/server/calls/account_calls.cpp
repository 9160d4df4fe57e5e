#include "engine/core/message_bus.h"
#include "server/calls/call_pattern.h"

namespace morvelle {

HttpHandle DollServiceManager::StartConfig(
    Callback<const morvelle::StartConfig&, const std::vector<StartConfigSetting>&> callback,
    OnError onError) {
    return Call(__func__, StartConfigRequest{}, onError, [=](const auto& response) {
        if (response.startConfig) return callback(*response.startConfig, response.setting);
        Log::Warning("Server Error: the answer holds no start configuration, at StartConfig");
        if (onError) onError(networkErrorCode);
    });
}

HttpHandle DollServiceManager::IsRegister(const IsRegisterRequest& req, OnCredentials callback,
                                          Callback<int, const std::string&> onError) {
    // The one call whose failure carries a text, which is known only once the answer is there.
    const auto context = [=, this](const std::string& text) {
        CallContext call{"IsRegister"};
        if (onError) call.onError = {this, [=](int code) { onError(code, text); }};
        return call;
    };
    const auto answered = [=, this](const IsRegisterResponse& response) {
        if (Accept(context(response.samsungUid), response.errorCode))
            callback(response.userId, response.password);
    };
    const auto failed = [=, this](int status) { FailOnNetwork(context(""), status); };
    return service->SendRequest(req, {this, answered}, {this, failed});
}

HttpHandle DollServiceManager::Register(const std::string& userName, const std::string& headImg, int sex,
                                        int type, const std::string& thirdParam, OnCredentials callback,
                                        OnError onError) {
    const RegisterRequest request{
        .userName = userName, .headImg = headImg, .sex = sex, .third_type = type, .third_param = thirdParam};
    return Call(__func__, request, onError,
                [=](const auto& response) { callback(response.userId, response.password); });
}

HttpHandle DollServiceManager::Login(std::int64_t userId, const std::string& password,
                                     Callback<const LoginResponse&> callback, OnError onError) {
    return Call(__func__, LoginRequest{.userId = userId, .password = password}, onError,
                [=, this](const auto& response) {
                    BeginSession(userId, response);
                    callback(response);
                });
}

HttpHandle DollServiceManager::SendSmsCode(const std::string& mobile, Callback<const std::string&> callback,
                                           OnError onError) {
    return Call(__func__, SendSmsCodeRequest{.mobile = mobile}, onError,
                [=](const auto& response) { callback(response.msg_id); });
}

HttpHandle DollServiceManager::GetUserInfo(Callback<> callback, OnError onError) {
    return Call(__func__, GetUserInfoRequest{}, onError, [=, this](const auto& response) {
        coin = response.gold;
        heart = response.heart;
        diamond = response.diamond;
        callback();
    });
}

HttpHandle DollServiceManager::BindPhone(const std::string& mobile, const std::string& msg_id,
                                         const std::string& code, Callback<> callback, OnError onError) {
    const std::string openid = std::string(kPhoneAccountPrefix) + mobile;
    const BindPhoneRequest request{.openid = openid, .msg_id = msg_id, .code = code};
    return Call(__func__, request, onError, [=, this](const auto&) {
        loginResponse->wxUnionId = openid;
        callback();
    });
}

HttpHandle DollServiceManager::CheckIn(Callback<> callback, OnError onError) {
    return Call(__func__, CheckInRequest{}, onError, [=, this](const auto& response) {
        coin = response.gold;
        heart = response.heart;
        isCheckedIn = true;
        ++loginResponse->checkInSeq;
        // A day's reward may hold coupons, which the answer does not count.
        GetFreeMailStamps({});
        // The popup that checked in may be gone by now: the lobby shows the day done all the same.
        Messages().Send("CheckedIn");
        callback();
    });
}

HttpHandle DollServiceManager::DailyShare(Callback<> callback, OnError onError) {
    dailyShareClaim_ = Call(__func__, DailyShareRequest{}, onError, [=, this](const auto& response) {
        coin = response.gold;
        heart = response.heart;
        // The popup that claimed may be gone by now: the day's share is done all the same, and the balances
        // are announced by the call pattern.
        isShared = true;
        callback();
    });
    return dailyShareClaim_;
}

HttpHandle DollServiceManager::UseInviteCode(const std::string& inviteCode, Callback<> callback,
                                             OnError onError) {
    return Call(__func__, UseInviteCodeRequest{.inviteCode = inviteCode}, onError,
                [=, this](const auto& response) {
                    coin = response.gold;
                    heart = response.heart;
                    callback();
                });
}

HttpHandle DollServiceManager::UseHeart(std::int64_t exchangeId, const std::string& exchangeItem,
                                        Callback<> callback, OnError onError) {
    const UseHeartRequest request{.exchangeId = exchangeId, .exchangeItem = exchangeItem};
    return Call(__func__, request, onError, [=, this](const auto& response) {
        coin = response.gold;
        heart = response.heart;
        GetFreeMailStamps({});
        callback();
    });
}

HttpHandle DollServiceManager::ExchangeDiamond(int exchangeId, Callback<> callback, OnError onError) {
    return Call(__func__, ExchangeDiamondRequest{.exchangeId = exchangeId}, onError,
                [=, this](const auto& response) {
                    coin = response.gold;
                    diamond = response.diamond;
                    callback();
                });
}

}  // namespace morvelle
