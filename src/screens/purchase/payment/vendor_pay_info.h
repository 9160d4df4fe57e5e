#pragma once

#include <optional>
#include <string>

#include "server/records/pay.h"

// What each vendor's pay kit is handed for an order.
namespace morvelle {

struct VendorPayOrder {
    const ChargeItem& pack;
    const OrderResponse& answer;
    int orderId;
    std::optional<std::string> openId;  ///< The vendor account's user id.
    bool payLimited;
};

/// The kit's payload as JSON text: built here for some kits, handed on as the server sent it for the others.
/// Empty for a kit that the app does not know.
std::string GetOtherPayInfo(std::string_view kitName, const VendorPayOrder& order);

}  // namespace morvelle
