#pragma once

#include "engine/platform/analytics.h"
#include "server/doll_service_manager.h"
#include "server/records/pack_kinds.h"

// What the pay popup's order and its result both speak of.
namespace morvelle::payment {

/// The WeChat way, as analytics name it; its web page is the one way whose result may come by the fallback.
inline constexpr const char* kWeChat = "微信支付";

inline const ChargeItem* PackOf(int chargePointId) {
    return FindPack(DollServiceManager::Instance()->chargeList, chargePointId);
}

inline Analytics& Tracking() {
    return Use<Analytics>();
}

}  // namespace morvelle::payment
