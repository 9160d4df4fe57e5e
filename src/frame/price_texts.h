#pragma once

#include <fmt/core.h>

#include <cstdlib>

#include <string>

// The ways in which the screens write an amount of money. Prices travel in fen, a hundredth of a yuan.
namespace morvelle::PriceText {

/// "¥ 6" for 600 fen, "¥ 6.50" for 650: decimals only where there are some.
inline std::string Price(int fen) {
    if (fen % 100 == 0) return fmt::format("¥ {}", fen / 100);
    return fmt::format("¥ {}.{:02}", fen / 100, std::abs(fen % 100));
}

/// What a play or an exchange is paid in.
enum class Currency { kCoins, kDiamonds };

/// What a play costs, in its own currency.
struct Cost {
    int amount = 0;
    Currency currency = Currency::kCoins;
};

/// "20币" or "30钻": an amount with the unit of its currency, as the play screens write prices and balances.
inline std::string Amount(int amount, Currency currency) {
    return fmt::format("{}{}", amount, currency == Currency::kDiamonds ? "钻" : "币");
}

/// "¥ 12.00" for postage of 12 yuan.
inline std::string Postage(int yuan) {
    return fmt::format("¥ {}.00", yuan);
}

}  // namespace morvelle::PriceText
