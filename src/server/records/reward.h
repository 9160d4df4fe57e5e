#pragma once

#include "server/records/wire.h"

// The prize that packs, check-in days, promotions and mails hand out.
namespace morvelle {

/// Values of `Reward::itemId`.
inline constexpr int ItemCoins = 101;
inline constexpr int ItemFreeShippingStamp = 102;
inline constexpr int ItemPoints = 103;

struct Reward {
    int itemId = 0;
    int num = 0;
    RECORD(Reward, itemId, num)
};

}  // namespace morvelle
