#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace morvelle::sandbox {

/// The app gives a meaning to 6, 32, 51, 52 and 71. It quits on 36, which the sandbox never sends.
enum class Code {
    Invalid = 1,
    WrongPassword = 2,
    WrongToken = 3,
    WrongCode = 4,
    AlreadyDone = 5,
    NotRegistered = 6,
    NotFound = 7,
    SoldOut = 8,
    NotPaid = 9,
    TooFewCoins = 32,
    TooFewPoints = 51,
    NoSuchExchange = 52,
    TooFewDiamonds = 71,
};

/// Ends a call with an error code and undoes whatever it had changed.
struct Refusal : std::runtime_error {
    Refusal(Code code, const char* reason) : runtime_error(reason), code(code) {}
    Code code;
};

inline void Require(bool condition, Code code, const char* reason) {
    if (!condition) throw Refusal(code, reason);
}

template <class Item>
const Item& ById(const std::vector<Item>& items, std::int64_t id, Code otherwise = Code::NotFound) {
    for (const Item& item : items) {
        if (item.id == id) return item;
    }
    throw Refusal(otherwise, "no such id");
}

}  // namespace morvelle::sandbox
