/*
 * Walks the charge list in order and takes the first postage item that fits the province, else the
 * defaults of Choice.
 */
#include "screens/purchase/delivery/postage.h"

#include "frame/text_pattern.h"

namespace morvelle::Postage {
namespace {

bool IsPostage(const ChargeItem& item) {
    return item.id >= 2000 && item.id <= 2999;
}

}  // namespace

Choice For(const std::vector<ChargeItem>& chargeList, const std::string& privince) {
    if (privince.empty()) return {};
    for (const ChargeItem& item : chargeList) {
        // A price of 1200 becomes a fee of 12.
        if (IsPostage(item) && TextPattern::Finds("^" + item.desc, privince))
            return {.chargePointId = item.id, .fee = item.price / 100};
    }
    return {};
}

}  // namespace morvelle::Postage
