/*
 * Sends the player's requests about shipping won dolls, the address list, free-mail coupons and
 * the mailbox. `Call` carries each one, and the success step decides what stays: coupons and mails
 * replace the manager's kept lists, while other answers go to the caller alone. Collecting mail is
 * the one step that starts further calls, to bring balances and coupons up to date.
 */
#include "server/calls/call_pattern.h"

namespace morvelle {

HttpHandle DollServiceManager::DoFetch(const std::vector<int>& idList, const std::string& contact, int sex,
                                       const std::string& addr, const std::string& phone, int couponId,
                                       const std::string& comments, const std::string& fetchCode,
                                       Callback<int> callback, OnError onError) {
    // The coupon goes out under another name, as `.freeMailStampsId`.
    const DoFetchRequest request{.idList = idList,
                                 .contact = contact,
                                 .sex = sex,
                                 .addr = addr,
                                 .phone = phone,
                                 .freeMailStampsId = couponId,
                                 .comments = comments,
                                 .fetchCode = fetchCode};
    return Call(__func__, request, onError, [=](const auto& response) { callback(response.fetchId); });
}

HttpHandle DollServiceManager::CheckFetchCode(const std::string& fetchCode, Callback<> callback,
                                              OnError onError) {
    // A rejected code arrives as a non-zero error code through `onError`, or goes to
    // `HandleErrorCode` when that is empty; `callback` runs on success alone.
    return Call(__func__, CheckFetchCodeRequest{.fetchCode = fetchCode}, onError, Acknowledge(callback));
}

HttpHandle DollServiceManager::GetFetchHistory(int catchId, OnList<GetFetchHistoryItem> callback,
                                               OnError onError) {
    return Call(__func__, GetFetchHistoryRequest{.catchId = catchId}, onError, HandList(callback));
}

HttpHandle DollServiceManager::UpdateAddrInfo(const std::vector<AddrItem>& addrList, Callback<> callback,
                                              OnError onError) {
    return Call(__func__, UpdateAddrInfoRequest{.addrList = addrList}, onError, Acknowledge(callback));
}

HttpHandle DollServiceManager::GetFreeMailStamps(OnList<GetFreeMailStampsItem> callback, OnError onError) {
    // `ReceiveMail` and `OrderQuery` call this with an empty callback, just to refill
    // `couponList`.
    return Call(__func__, GetFreeMailStampsRequest{}, onError, KeepList(couponList, callback));
}

HttpHandle DollServiceManager::MailList(int page, int pageSize, Callback<const Mails&> callback,
                                        OnError onError) {
    // Pages are not joined: after page 1 and then page 2, `mailListItemList` holds page 2 alone.
    return Call(__func__, MailListRequest{.page = page, .pageSize = pageSize}, onError,
                KeepList(mailListItemList, callback));
}

HttpHandle DollServiceManager::ReceiveMail(const std::vector<int>& mailList, Callback<> callback,
                                           OnError onError) {
    return Call(__func__, ReceiveMailRequest{.mailList = mailList}, onError, [=, this](const auto&) {
        // The answer does not say what the prizes were: coins, points and coupons are all asked for anew. A
        // failure leaves the balances as they were.
        RefreshBalances();
        // This answer comes in a later frame, so `couponList` still holds the old coupons when
        // `callback` runs below.
        GetFreeMailStamps({});
        callback();
    });
}

HttpHandle DollServiceManager::DeleteMail(const std::vector<int>& mailList, Callback<> callback,
                                          OnError onError) {
    // Changes no kept list: `mailListItemList` is replaced when `MailList` is next answered.
    return Call(__func__, DeleteMailRequest{.mailList = mailList}, onError, Acknowledge(callback));
}

}  // namespace morvelle
