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

/// "¥ 12.00" for postage of 12 yuan.
inline std::string Postage(int yuan) {
    return fmt::format("¥ {}.00", yuan);
}

}  // namespace morvelle::PriceText
