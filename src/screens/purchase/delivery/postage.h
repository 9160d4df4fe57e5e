#pragma once

#include <string>
#include <vector>

#include "server/records/pay.h"

// What shipping to a province costs, when no coupon pays for it.
namespace morvelle::Postage {

/// The postage charge point taken where none of the list serves the province.
constexpr int kStandardChargePoint = 2003;
constexpr int kStandardFee = 12;

struct Choice {
    int chargePointId = kStandardChargePoint;
    int fee = kStandardFee;  ///< In whole yuan.
};

/// The first postage charge point whose pattern matches the start of `privince`. A pattern that does not
/// compile serves nowhere, and neither does any pattern serve a missing province.
Choice For(const std::vector<ChargeItem>& chargeList, const std::string& privince);

}  // namespace morvelle::Postage
