#pragma once

#include "server/records/pay.h"

// What a charge point sells, told by the thousand its id lies in.
namespace morvelle {

enum class PackKind { FirstCharge, Coin, Postage, Diamond, Day, Unlisted };

inline PackKind KindOfPack(int id) {
    if (id == FirstChargePack) return PackKind::FirstCharge;
    if (id >= CoinPack && id < CoinPack + 999) return PackKind::Coin;
    if (id >= PostagePack && id < PostagePack + 1000) return PackKind::Postage;
    if (id >= DiamondPack && id < DiamondPack + 1000) return PackKind::Diamond;
    if (id >= DayPack && id < DayPack + 1000) return PackKind::Day;
    return PackKind::Unlisted;
}

/// The pack of that id in `packs`, or null.
inline const ChargeItem* FindPack(const std::vector<ChargeItem>& packs, int id) {
    for (const ChargeItem& pack : packs)
        if (pack.id == id) return &pack;
    return nullptr;
}

/// The count that a pack's tile shows: coins, diamonds or days. 0 for a pack that lists no content.
inline int ShownCount(const ChargeItem& pack) {
    return pack.content.empty() ? 0 : pack.content.front().num;
}

}  // namespace morvelle
