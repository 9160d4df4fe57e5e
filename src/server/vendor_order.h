#pragma once

#include <functional>

#include "server/records/pay.h"

// The parts of a pay order that come from a store's own login and pay kits.
namespace morvelle {

struct VendorAccount {
    std::optional<std::string> uid;  ///< The open id.
    std::string thirdAccountInfo;    ///< The JSON text that the login kit delivered.
};

/// The account that the store's login kit signed in, as the screen that holds it reports it; empty before a
/// screen has offered one or when it holds none.
VendorAccount SignedInVendorAccount();
/// Called by the screen that holds the login kit's account, which lies above this layer.
void SetVendorAccountSource(std::function<VendorAccount()> source);

/// Sets the members by which that channel knows its payer. What the account lacks is left out.
void NameVendorAccount(OrderRequest& order, std::string_view channelName, const VendorAccount& account);

/// The request that completes the host's order, or nothing when `fillInfo` is not a JSON object.
std::optional<FillMetaOrderRequest> ReadMetaOrder(std::string_view fillInfo, const VendorAccount& account);

/// The form in which the pay kit takes a completed order back.
std::string Indented(const JsonText& json);

}  // namespace morvelle
