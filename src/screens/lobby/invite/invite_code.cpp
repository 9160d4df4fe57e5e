/*
 * Makes invite codes from user ids, splits them into digits for display and reads typed ones back.
 */
#include "screens/lobby/invite/invite_code.h"

#include <charconv>

namespace morvelle::InviteCode {

std::int64_t Of(std::int64_t userId, int magicNum) {
    return userId + static_cast<std::int64_t>(magicNum);
}

std::array<int, 8> Digits(std::int64_t code) {
    // The second remainder keeps a negative code in range: -1 becomes 99999999. The digits are
    // then filled from the back, so 1234567 gives 0, 1, 2, 3, 4, 5, 6, 7.
    std::int64_t low = (code % kCodeRange + kCodeRange) % kCodeRange;
    std::array<int, 8> digits{};
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, low /= 10)
        *digit = static_cast<int>(low % 10);
    return digits;
}

std::optional<int> Parse(std::string_view typed) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = typed.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    typed = typed.substr(first, typed.find_last_not_of(kSpace) - first + 1);
    // from_chars takes a minus sign but no plus.
    if (typed.starts_with('+') && typed.size() > 1 && typed[1] != '-') typed.remove_prefix(1);

    int value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // The number must use up the whole text: "12a" stops early and is refused, and 3000000000
    // fails as too large for an int.
    if (error != std::errc{} || end != typed.data() + typed.size()) return std::nullopt;
    return value;
}

}  // namespace morvelle::InviteCode
