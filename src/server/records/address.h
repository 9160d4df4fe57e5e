#pragma once

#include "server/records/wire.h"

// Postal addresses, which travel as JSON text inside other records.
namespace morvelle {

struct Address {
    std::string privince;
    std::string prefecture;
    std::string addressDetail;
    RECORD(Address, privince, prefecture, addressDetail)

    /// A malformed text gives an empty address.
    static Address Parse(std::string_view json);

    std::string fullAddress() const { return privince + prefecture + " " + addressDetail; }
};

/// An entry of the address book. An edit replaces the whole entry.
struct AddrItem {
    std::string contact;
    int sex = 0;       ///< 1 is addressed as a man, anything else as a woman.
    std::string addr;  ///< The JSON text of an `Address`.
    std::string phone;
    RECORD(AddrItem, contact, sex, addr, phone)

    /// `addr`, parsed on the first read and kept.
    const Address& address() const;
    mutable std::optional<Address> parsedAddr;  ///< For `address` alone; public to keep this an aggregate.
};

}  // namespace morvelle
