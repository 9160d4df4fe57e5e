/*
 * Fills the store-specific members of pay requests from the JSON text that a login kit delivered.
 * A screen installs a source, and `SignedInVendorAccount` asks it anew on each call.
 * `NameVendorAccount` and `ReadMetaOrder` take such an account as an argument and parse its text
 * each time, so the source is the only state kept here.
 */
#include "server/vendor_order.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json.h"

namespace morvelle {
namespace {

struct AccountInfo {
    std::optional<std::string> uid, openid, sid;
    RECORD(AccountInfo, uid, openid, sid)
};

struct MetaOrderFillInfo {
    std::string pName, pCode, pCount, price, cpOrderId, pType, voucherId;
    RECORD(MetaOrderFillInfo, pName, pCode, pCount, price, cpOrderId, pType, voucherId)
};

// Text that cannot be read counts as an account with no members set.
AccountInfo InfoOf(const VendorAccount& account) {
    return TryFromJson<AccountInfo>(account.thirdAccountInfo).value_or(AccountInfo{});
}

// A local static is built on first use, so it exists whenever a source is set. The reference lets
// the setter replace it.
std::function<VendorAccount()>& AccountSource() {
    static std::function<VendorAccount()> source;
    return source;
}

}  // namespace

VendorAccount SignedInVendorAccount() {
    // Calling an empty `std::function` throws, hence the test first.
    return AccountSource() ? AccountSource()() : VendorAccount{};
}

void SetVendorAccountSource(std::function<VendorAccount()> source) {
    AccountSource() = std::move(source);
}

void NameVendorAccount(OrderRequest& order, std::string_view channelName, const VendorAccount& account) {
    const AccountInfo info = InfoOf(account);
    if (channelName == "nubia") {
        // The names shift here: a kit's uid "7" and openid "9" become `openid` "7" and `game_id`
        // "9".
        order.openid = info.uid;
        order.game_id = info.openid;
    } else if (channelName == "meta") {
        order.openid = info.uid;
        order.sid = info.sid;
    } else if (channelName == "samsung") {
        // Drops a value that the caller may already have set.
        order.openid.reset();
    } else {
        order.openid = account.uid;
    }
}

std::optional<FillMetaOrderRequest> ReadMetaOrder(std::string_view fillInfo, const VendorAccount& account) {
    const auto fill = TryFromJson<MetaOrderFillInfo>(fillInfo);
    if (!fill) return std::nullopt;
    const AccountInfo info = InfoOf(account);
    FillMetaOrderRequest request{.cpUid = info.uid.value_or(""),
                                 .cpSid = info.sid.value_or(""),
                                 .productName = fill->pName,
                                 .productCode = fill->pCode,
                                 .productCount = fill->pCount,
                                 .payAmount = fill->price,
                                 .cpOrderId = fill->cpOrderId,
                                 .payType = fill->pType};
    // An absent voucher reads as empty text; the optional then stays unset.
    if (!fill->voucherId.empty()) request.voucherId = fill->voucherId;
    return request;
}

std::string Indented(const JsonText& json) {
    return json.text.empty() ? "" : ParseJson(json.text).dump(2);
}

}  // namespace morvelle
