#include "sandbox/endpoints/endpoints.h"
#include "sandbox/sandbox.h"

namespace morvelle::sandbox {
namespace {

constexpr int kGuestLogin = 0;
constexpr int kWeChatLogin = 1;
constexpr int kPhoneLogin = 12;
/// What the sandbox knows a WeChat player's account by: this, then the code that the kit handed over.
constexpr const char* kWeChatAccountPrefix = "wechat_";

/// What a registration's login data may hold. Some vendors' data has a "uid" in place of the "openid".
struct LoginData {
    std::string openid, uid, code, msg_id;
    RECORD(LoginData, openid, uid, code, msg_id)
};

PlayerId OwnerOf(World& world, std::string_view account) {
    if (account.empty()) return 0;
    return world.db.Number("SELECT id FROM players WHERE ? IN (account, phone)", {account});
}

/// A message proves one number, once.
void SpendSmsCode(World& world, std::string_view account, std::string_view messageId, std::string_view code) {
    Require(code == kSmsCode &&
                world.db.Run("DELETE FROM sms WHERE id = ? AND account = ?", {messageId, account}),
            Code::WrongCode, "wrong SMS code");
}

/// The sandbox has no vendor to ask, so it takes a WeChat code or a vendor's id at its word.
std::string ProvenAccount(World& world, const RegisterRequest& request) {
    if (request.third_type == kGuestLogin) return {};
    Require(!request.third_param.empty(), Code::Invalid, "no login data");
    if (request.third_type == kWeChatLogin) return kWeChatAccountPrefix + request.third_param;

    const LoginData data = TryFromJson<LoginData>(request.third_param).value_or(LoginData{});
    std::string account = data.openid.empty() ? data.uid : data.openid;
    Require(!account.empty(), Code::Invalid, "the login data names no account");
    if (request.third_type == kPhoneLogin || account.starts_with(kPhoneAccountPrefix))
        SpendSmsCode(world, account, data.msg_id, data.code);
    return account;
}

/// The account that a player is bound to, as the login answers it: the phone account when a number is bound,
/// the WeChat account's union id for a WeChat player, and nothing for a guest or a vendor's player.
std::string BoundAccount(const Player& player) {
    if (!player.phone.empty()) return player.phone;
    if (player.account.starts_with(kWeChatAccountPrefix))
        return "union_" + player.account.substr(std::string_view(kWeChatAccountPrefix).size());
    return {};
}

void Bind(World& world, PlayerId player, std::string_view phoneAccount) {
    world.db.Run("UPDATE players SET phone = ? WHERE id = ?", {phoneAccount, player});
}

void OnIsRegister(World& world, const IsRegisterRequest& request, IsRegisterResponse& response) {
    Require(request.openid.has_value() != request.samsungToken.has_value(), Code::Invalid,
            "give one account");
    const std::string account = request.openid ? *request.openid : "samsung_" + *request.samsungToken;
    if (const PlayerId owner = OwnerOf(world, account)) {
        response.userId = owner;
        response.password = world.FindPlayer(owner).password;
        return;
    }
    response.errorCode = static_cast<int>(Code::NotRegistered);
    response.errorMsg = "not registered";
    if (request.samsungToken) response.samsungUid = account;
}

/// WeChat and phone logins register every time, so a known account gets its player back.
void OnRegister(World& world, const RegisterRequest& request, RegisterResponse& response) {
    const std::string account = ProvenAccount(world, request);
    const PlayerId owner = OwnerOf(world, account);
    RegisterRequest profile = request;
    if (request.third_type == kWeChatLogin) {
        profile.userName = "微信玩家";
        profile.headImg = world.origin + "/img/heads/08.jpg";
    }
    const Player player = owner ? world.FindPlayer(owner) : world.AddPlayer(profile, account);
    if (account.starts_with(kPhoneAccountPrefix)) Bind(world, player.id, account);
    response.userId = player.id;
    response.password = player.password;
}

void OnLogin(World& world, const LoginRequest& request, LoginResponse& response) {
    Require(world.db.Number("SELECT 1 FROM players WHERE id = ? AND password = ?",
                            {request.userId, request.password}),
            Code::WrongPassword, "wrong user id or password");
    const Player player = world.FindPlayer(request.userId);
    const int today = world.Today();
    response = {
        .name = player.name,
        .sex = player.sex,
        .token = World::NewSecret(),
        .wxUnionId = BoundAccount(player),
        .gold = player.gold,
        .heart = player.heart,
        .diamond = player.diamond,
        .headImg = player.headImg,
        .payChargeList =
            world.db.Numbers("SELECT chargeId FROM orders WHERE player = ? AND paid", {player.id}),
        .inviteCodeMagicNum = kInviteCodeOffset,
        .inviter = player.inviter,
        .isShared = player.sharedDay == today,
        .totalInvite = world.db.Number("SELECT count(*) FROM players WHERE inviter = ?", {player.id}),
        .checkIn = player.checkInDay == today,
        .afterTax = 1,
        .checkInTotal = player.checkInTotal,
        .checkInSeq = player.Streak(today),
        .checkInDetail = world.catalogue.checkIn,
        .heartExchangeDetail = world.catalogue.heartExchange,
        .diamondExchangeDetail = world.catalogue.diamondExchange,
        .addrList = FromJson<std::vector<AddrItem>>(player.addresses),
    };
    world.db.Run("INSERT INTO tokens VALUES (?, ?)", {response.token, player.id});
}

void OnGetUserInfo(World& world, const GetUserInfoRequest& request, GetUserInfoResponse& response) {
    const Player player = world.FindPlayer(request.userId);
    response = {.gold = player.gold, .heart = player.heart, .diamond = player.diamond};
}

void OnSendSmsCode(World& world, const SendSmsCodeRequest& request, SendSmsCodeResponse& response) {
    const std::string& mobile = request.mobile;
    Require(mobile.size() == 11 && mobile[0] == '1' && ParseNumber<std::uint64_t>(mobile), Code::Invalid,
            "not a mobile number");
    response.msg_id = World::NewSecret();
    world.db.Run("INSERT INTO sms VALUES (?, ?)",
                 {response.msg_id, std::string(kPhoneAccountPrefix) + mobile});
}

void OnBindPhone(World& world, const BindPhoneRequest& request, BindPhoneResponse&) {
    SpendSmsCode(world, request.openid, request.msg_id, request.code);
    Require(!OwnerOf(world, request.openid), Code::AlreadyDone, "that number is taken");
    Bind(world, request.userId, request.openid);
}

}  // namespace

void AddAccountEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnIsRegister, OnRegister, OnLogin, OnGetUserInfo, OnSendSmsCode, OnBindPhone);
}

}  // namespace morvelle::sandbox
