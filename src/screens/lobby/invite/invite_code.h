#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A player's invite code is their user id plus the server's offset, shown as its 8 low decimal digits.
namespace morvelle::InviteCode {

inline constexpr std::int64_t kCodeRange = 100000000;

/// The player's whole code, in 64 bits.
std::int64_t Of(std::int64_t userId, int magicNum);

/// The 8 low digits of a code, most significant first, leading zeros included.
std::array<int, 8> Digits(std::int64_t code);

/// A whole 32-bit decimal number with white space about it and perhaps a sign; nothing for anything else.
std::optional<int> Parse(std::string_view typed);

}  // namespace morvelle::InviteCode
