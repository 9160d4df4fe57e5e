#pragma once

#include "server/records/address.h"
#include "server/records/reward.h"

// Signing in, balances and rewards. `gold` is the coin balance and `heart` the points, after the request.
namespace morvelle {

/// Followed by the mobile number, the id of a phone account.
inline constexpr std::string_view kPhoneAccountPrefix = "qx_phone";

struct CheckInDetailItem {
    std::vector<Reward> content;
    RECORD(CheckInDetailItem, content)
};

/// An entry of the points shop or of the diamond exchange.
struct ExchangeDetailItem {
    int id = 0;
    int num = 0;      ///< The price, in points or diamonds.
    int item101 = 0;  ///< Coins given.
    int item102 = 0;  ///< Free-shipping coupons given.
    std::string desc1;
    std::string desc2;
    RECORD(ExchangeDetailItem, id, num, item101, item102, desc1, desc2)
};

struct IsRegisterResponse : ResponseHead {
    std::int64_t userId = 0;
    std::string password;
    std::string samsungUid;  ///< Comes with error 6 when the request carried a token.
    RESPONSE(IsRegister, userId, password, samsungUid)
};
/// Asks whether an external account has a user. Exactly one of the two members is set.
struct IsRegisterRequest : BaseRequest {
    std::optional<std::string> openid;
    std::optional<std::string> samsungToken;
    REQUEST(IsRegister, openid, samsungToken)
};

struct RegisterResponse : ResponseHead {
    std::int64_t userId = 0;
    std::string password;
    RESPONSE(Register, userId, password)
};
struct RegisterRequest : BaseRequest {
    std::string userName;
    std::string headImg;
    int sex = 0;              ///< 1 male, 2 female.
    int third_type = 0;       ///< 0 guest, 1 WeChat, 11 QQ, 12 phone, or the channel's login type.
    std::string third_param;  ///< The external account's login data.
    REQUEST(Register, userName, headImg, sex, third_type, third_param)
};

struct LoginResponse : ResponseHead {
    std::string name;
    int sex = 0;
    std::string token;
    std::string wxUnionId;  ///< The bound account; blank when there is none.
    int gold = 0;
    int heart = 0;
    int diamond = 0;
    std::string headImg;
    std::vector<int> payChargeList;  ///< The charge points bought so far.
    int inviteCodeMagicNum = 0;      ///< A player's invite code is their user id plus this.
    int inviter = 0;
    bool isShared = false;
    int totalInvite = 0;
    bool checkIn = false;
    float afterTax = 0;  ///< Divides diamond prices.
    int checkInTotal = 0;
    int checkInSeq = 0;  ///< Consecutive check-in days.
    int checkInDouble = 0;
    std::vector<CheckInDetailItem> checkInDetail;
    std::vector<ExchangeDetailItem> heartExchangeDetail;
    std::vector<ExchangeDetailItem> diamondExchangeDetail;
    std::vector<AddrItem> addrList;
    RESPONSE(Login, name, sex, token, wxUnionId, gold, heart, diamond, headImg, payChargeList,
             inviteCodeMagicNum, inviter, isShared, totalInvite, checkIn, afterTax, checkInTotal, checkInSeq,
             checkInDouble, checkInDetail, heartExchangeDetail, diamondExchangeDetail, addrList)
};
struct LoginRequest : BaseRequest {
    std::int64_t userId = 0;
    std::string password;
    REQUEST(Login, userId, password)
};

struct GetUserInfoResponse : ResponseHead {
    int gold = 0;
    int heart = 0;
    int diamond = 0;
    RESPONSE(GetUserInfo, gold, heart, diamond)
};
struct GetUserInfoRequest : SessionRequest {
    SESSION_REQUEST(GetUserInfo)
};

struct SendSmsCodeResponse : ResponseHead {
    std::string msg_id;
    RESPONSE(SendSmsCode, msg_id)
};
struct SendSmsCodeRequest : BaseRequest {
    std::string mobile;
    REQUEST(SendSmsCode, mobile)
};

struct BindPhoneResponse : ResponseHead {
    RESPONSE(BindPhone)
};
struct BindPhoneRequest : SessionRequest {
    std::string openid;
    std::string msg_id;
    std::string code;
    REQUEST(BindPhone, token, userId, openid, msg_id, code)
};

struct CheckInResponse : ResponseHead {
    int gold = 0;
    int heart = 0;
    RESPONSE(CheckIn, gold, heart)
};
struct CheckInRequest : SessionRequest {
    SESSION_REQUEST(CheckIn)
};

struct DailyShareResponse : ResponseHead {
    int gold = 0;
    int heart = 0;
    RESPONSE(DailyShare, gold, heart)
};
struct DailyShareRequest : SessionRequest {
    SESSION_REQUEST(DailyShare)
};

struct UseInviteCodeResponse : ResponseHead {
    int gold = 0;
    int heart = 0;
    RESPONSE(UseInviteCode, gold, heart)
};
struct UseInviteCodeRequest : SessionRequest {
    std::string inviteCode;
    SESSION_REQUEST(UseInviteCode, inviteCode)
};

struct UseHeartResponse : ResponseHead {
    int gold = 0;
    int heart = 0;
    RESPONSE(UseHeart, gold, heart)
};
struct UseHeartRequest : SessionRequest {
    std::int64_t exchangeId = 0;
    std::string exchangeItem;  ///< "item101" or "item102".
    SESSION_REQUEST(UseHeart, exchangeId, exchangeItem)
};

struct ExchangeDiamondResponse : ResponseHead {
    int gold = 0;
    int diamond = 0;
    RESPONSE(ExchangeDiamond, gold, diamond)
};
struct ExchangeDiamondRequest : SessionRequest {
    int exchangeId = 0;
    SESSION_REQUEST(ExchangeDiamond, exchangeId)
};

}  // namespace morvelle
