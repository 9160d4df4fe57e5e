#include "server/doll_service_manager.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/platform/analytics.h"
#include "frame/extensions_string.h"
#include "frame/game_manager.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service.h"

namespace morvelle {
namespace {

Routine FailNextFrame(DollServiceManager::OnError onError) {
    co_await NextFrame();
    onError(DollServiceManager::networkErrorCode);
}

}  // namespace

DESCRIBE(DollServiceManager, FIELDS(avatarDefault))

void DollServiceManager::OnCreate() {
    service = DollService::Instance();
    service->Init();
}

void DollServiceManager::OnStart() {
    LoadDivision();
    LoadSensitiveWords();
}

std::string DollServiceManager::GetFullPath(const std::string& fileName) const {
    return service->GetFullPath(fileName);
}

bool DollServiceManager::Accept(const CallContext& call, int errorCode) {
    if (HasEnded(call.session)) {
        // Even a success fails: its caller would show or store one player's data as the next one's.
        Log::Warning("Dropped an answer to an ended session, at {}", call.name);
        call.onError(networkErrorCode);
        return false;
    }
    if (errorCode == 0) return true;

    Log::Error("Server Error: {}, at {}", errorCode, call.name);
    if (call.onError) {
        call.onError(errorCode);
    } else {
        HandleErrorCode(errorCode);
    }
    return false;
}

void DollServiceManager::AnnounceBalances(const Balances& before) const {
    if (coin != before.coin) Messages().Send("RefreshCoinCount");
    if (heart != before.heart) Messages().Send("RefreshHeartCount");
    if (diamond != before.diamond) Messages().Send("RefreshDiamondCount");
}

void DollServiceManager::FailOnNetwork(const CallContext& call, int status) {
    Log::Error("Network Error: {}, at {}", status, call.name);
    // Only the answer may have been lost, to a call that the server carried out, or answered after the
    // time-out: coins taken for a play, a pack's or a mail's prizes given. What the player is shown must not
    // stay what they had before; the balances are asked for before the caller hears of the failure.
    if (call.session.profile && !HasEnded(call.session) && call.name != std::string_view("GetUserInfo"))
        RefreshBalances();
    call.onError(networkErrorCode);
}

void DollServiceManager::RefreshBalances() {
    // One ask at a time: the calls that a dropping network fails together would each send the same one. A
    // call that fails while it is on its way asks once more after it, since the server may have read the ask
    // before it carried that call out.
    if (balancesAsked_.IsPending()) {
        balancesAskedAgain_ = true;
        return;
    }
    const auto settled = [this] {
        if (std::exchange(balancesAskedAgain_, false)) RefreshBalances();
    };
    balancesAsked_ = GetUserInfo({this, settled}, {this, settled});
}

HttpHandle DollServiceManager::Refuse(const char* name, std::string_view reason, OnError onError) {
    Log::Error("Not sent: {}, at {}", reason, name);
    StartRoutine(FailNextFrame(onError));
    return {};
}

void DollServiceManager::HandleErrorCode(int errorCode) {
    if (errorCode == insufficientCoinErrorCode) CallManager::Instance()->Tell("金币不足。");
    if (std::ranges::count(heartExchangeErrorCode, errorCode) > 0)
        CallManager::Instance()->Tell("积分兑换失败。");
    if (errorCode == criticalErrorCode) Engine::Get().Quit();
}

void DollServiceManager::BeginSession(std::int64_t userId, const LoginResponse& response) {
    const std::string accountId = std::to_string(userId);
    Use<Analytics>().Login(accountId, Analytics::AccountType::WeiXin, response.name);
    if (SDKManager::Instance()->needReportRoleInfo())
        CallManager::Instance()->ReportRoleInfo(accountId, response.name);

    loggedUserId = userId;
    loginResponse = std::make_shared<LoginResponse>(response);
    coin = response.gold;
    heart = response.heart;
    diamond = response.diamond;
    FetchAvatar();
    isCheckedIn = response.checkIn;
    isShared = response.isShared;
    addrs.clear();
    for (const AddrItem& entry : response.addrList) addrs.emplace(static_cast<int>(addrs.size()), entry);
    loggedIn = true;
    GameManager::Instance()->LoadMailboxInfo();
}

void DollServiceManager::FetchAvatar() {
    const std::string& address = loginResponse->headImg;
    const Handle<NetworkAssetsManager> pictures = NetworkAssetsManager::Instance();
    if (ExtensionsString::IsNullOrWhiteSpace(address) || !pictures) return;
    const std::shared_ptr<const LoginResponse> session = loginResponse;
    pictures->SetAsyncTexture(address, {this, [this, session](TexturePtr picture) {
                                            // A picture of the last player must not greet the next one.
                                            if (session != loginResponse) return;
                                            avatar = std::move(picture);
                                            Messages().Send("RefreshAvatar");
                                        }});
}

void DollServiceManager::EndSession() {
    loggedIn = false;
    loggedUserId = 0;
    loginResponse.reset();
    coin = 0;
    heart = 0;
    avatar.reset();
    addrs.clear();
    couponList.clear();
    dailyShareClaim_.Abort();     // It is the leaving player's, and would keep the next one's task shut.
    balancesAskedAgain_ = false;  // For the leaving player's calls; the next one's balances come at sign-in.
    // The next player must not see these until their own come.
    catchedHistoryList.clear();
    mailListItemList.clear();
}

int DollItem::computedNeedDiamond() const {
    const auto profile = DollServiceManager::Instance()->loginResponse;
    return NeedDiamondAfterTax(profile ? profile->afterTax : 0);
}

PriceText::Cost DollItem::cost() const {
    if (machineType == CapsuleMachine || machineType == SureCatchMachine)
        return {.amount = computedNeedDiamond(), .currency = PriceText::Currency::kDiamonds};
    return {.amount = needCoins, .currency = PriceText::Currency::kCoins};
}

}  // namespace morvelle
