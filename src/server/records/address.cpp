/*
 * Turns address JSON into an `Address`, at most once per address book entry.
 */
#include "server/records/address.h"

#include "engine/assets/json.h"

namespace morvelle {

Address Address::Parse(std::string_view json) {
    return TryFromJson<Address>(json).value_or(Address{});
}

const Address& AddrItem::address() const {
    // A later change to `addr` alone would go unnoticed; a failed parse is kept too.
    if (!parsedAddr) parsedAddr = Address::Parse(addr);
    return *parsedAddr;
}

}  // namespace morvelle
