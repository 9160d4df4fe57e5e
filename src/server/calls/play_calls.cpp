/*
 * Runs the paid side of play: entering a machine, paying for a try, reporting its result, drawing
 * prizes and exchanging dolls. `DoConsumeGold` stores the `proPoolDistId` that `DoCatch` sends
 * back, so a result must be reported before the next play is paid for. Balances are copied from
 * the answers, not computed here, and `Send` announces the changes once the success step is done.
 */
#include "engine/core/message_bus.h"
#include "server/calls/call_pattern.h"

namespace morvelle {
namespace {

constexpr int kRecentWinners = 10;

}  // namespace

HttpHandle DollServiceManager::EnterDollMachine(int dollId, Callback<int> callback, OnError onError) {
    return Call(__func__, EnterDollMachineRequest{.dollId = dollId}, onError,
                [=](const auto& response) { callback(response.remain); });
}

HttpHandle DollServiceManager::DoConsumeGold(int dollId, int type, int num,
                                             Callback<std::int64_t, bool> callback, OnError onError) {
    const DoConsumeGoldRequest request{.num = num, .dollId = dollId, .type = type};
    // `Send` calls this with the paying session when a paid answer arrives after that session has
    // ended.
    const auto unplayed = [=, this](const Session& payer, const DoConsumeGoldResponse& paid) {
        ReportUnplayed(payer, dollId, paid);
    };
    return Call(
        __func__, request, onError,
        [=, this](const auto& response) {
            // `remain` counts the currency that paid: 50 coins and an answer of 40 set `coin` to
            // 40 and leave `diamond` alone. This precedes the check of the caller, as the play is
            // paid for either way.
            if (type == kPayWithCoins) coin = response.remain;
            if (type == kPayWithDiamonds) diamond = response.remain;
            proPoolDistId = response.proPoolDistId;
            // The current session is the payer here, because `Accept` has already turned away
            // ended ones.
            if (!callback.IsAlive()) return unplayed({loggedUserId, loginResponse}, response);
            callback(response.catchId, response.canCatch);
        },
        unplayed);
}

void DollServiceManager::ReportUnplayed(const Session& payer, int dollId, const DoConsumeGoldResponse& paid) {
    Log::Warning("A paid play has nobody to play it and is reported missed, at DoConsumeGold");
    const DoCatchRequest report{.dollId = dollId,
                                .status = CatchStatusMissed,
                                .proPoolDistId = paid.proPoolDistId,
                                .catchId = paid.catchId};
    // `Call` would sign with whoever is signed in now, or refuse; `Send` keeps the payer's
    // session. The ids come from `paid`, since the member `proPoolDistId` may belong to another
    // play.
    Send({"DoCatch", {}, payer}, report, [](const auto&) {});
}

HttpHandle DollServiceManager::DoCatch(int dollId, std::int64_t catchId, int status, Callback<int> callback,
                                       OnError onError) {
    const DoCatchRequest request{
        .dollId = dollId, .status = status, .proPoolDistId = proPoolDistId, .catchId = catchId};
    return Call(__func__, request, onError, [=](const auto& response) { callback(response.remain); });
}

HttpHandle DollServiceManager::ConsumeDiamond(int needNum, Callback<int> callback, OnError onError) {
    return Call(__func__, ConsumeDiamondRequest{.needNum = needNum}, onError,
                [=, this](const auto& response) {
                    diamond = response.diamond;
                    callback(response.diamond);
                });
}

HttpHandle DollServiceManager::Gacha(bool test, int count, int gachaId, OnList<GachaItem> callback,
                                     OnError onError) {
    const GachaRequest request{.test = test, .count = count, .gachaId = gachaId};
    // A draw that got no answer may have put its prizes in storage all the same, so the bag is told too.
    const auto unanswered = Callback<int>::Unowned([=, this, drawer = loginResponse](int code) {
        // `drawer` is the session of the draw. Comparing pointers also rules out a new sign-in by
        // the same player, and the null test covers a draw refused because nobody is signed in.
        if (code == networkErrorCode && drawer && drawer == loginResponse) Messages().Send("GachaSuccess");
        // `Accept` sees this wrapper as a set `onError`, so the default handling for an empty one
        // has to happen here.
        if (!onError) return HandleErrorCode(code);
        onError(code);
    });
    return Call(__func__, request, unanswered, [=, this](const auto& response) {
        diamond = response.diamond;
        // The prizes are in the player's storage from now on, whether or not the screen that drew them is
        // still there to show them.
        if (!response.list.empty()) Messages().Send("GachaSuccess");
        callback(response.list);
    });
}

HttpHandle DollServiceManager::GetDollUsers(int dollId, OnList<GetDollUsersItem> callback, OnError onError) {
    return Call(__func__, GetDollUsersRequest{.dollId = dollId, .num = kRecentWinners}, onError,
                HandList(callback));
}

HttpHandle DollServiceManager::ExchangeDoll(int catchId, Callback<int> callback, OnError onError) {
    return Call(__func__, ExchangeDollRequest{.catchId = catchId}, onError, [=, this](const auto& response) {
        // Set first, so `callback` already finds the new count in the member.
        coin = response.gold;
        callback(response.gold);
    });
}

}  // namespace morvelle
