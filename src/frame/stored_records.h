#pragma once

#include "engine/core/fields.h"
#include "frame/prelude.h"

// What the app keeps in the preference store. A record that is absent or unreadable reads as its defaults.
namespace morvelle {

struct GlobalSettings {
    bool isMusicOn = true;
    bool isSfxOn = true;
    RECORD(GlobalSettings, isMusicOn, isSfxOn)

    static GlobalSettings Load();
    void Save() const;
};

/// What one user did with their mail on this device.
struct MailboxInfo {
    std::vector<int> readUserMails;
    std::vector<int> readSystemMails;
    std::vector<int> deletedSystemMails;
    RECORD(MailboxInfo, readUserMails, readSystemMails, deletedSystemMails)

    static MailboxInfo Load(std::int64_t userId);
    void Save(std::int64_t userId) const;
};

/// A pay order of one user that may have been paid and whose result has not been handled yet.
struct OrderOnItsWay {
    int orderId = 0;
    int chargePointId = 0;
    std::string payType;     ///< The pay way, as analytics name it.
    bool kitPaid = false;    ///< The pay kit said it took the money.
    bool kitFailed = false;  ///< The pay kit said it did not.
    bool paid = false;       ///< The server said it is paid: postage that no shipment has spent yet.
    bool paidAnew = false;   ///< The player chose to pay anew rather than wait for it.
    RECORD(OrderOnItsWay, orderId, chargePointId, payType, kitPaid, kitFailed, paid, paidAnew)
};

/// The orders of one user on their way, so that a payment is found however late it settles, also after a
/// restart.
struct OrdersOnTheirWay {
    std::vector<OrderOnItsWay> orders;  ///< Oldest first.
    RECORD(OrdersOnTheirWay, orders)

    static OrdersOnTheirWay Load(std::int64_t userId);
    void Save(std::int64_t userId) const;
};

/// The account that last signed in. Its password goes to protected storage, never into the record's text.
struct LocalUserInfo {
    static constexpr std::int64_t kNoAccount = -1;

    std::int64_t userId = kNoAccount;
    std::string password;
    DateTime lastLoginTime = DateTime::FromLocal({.year = 2000});
    int loginType = 0;
    RECORD(LocalUserInfo, userId, password, lastLoginTime, loginType)

    /// The stored account; none when nothing is stored, or when what is stored cannot be read back whole.
    static LocalUserInfo Load();
    enum class Unreadable {
        No,
        /// Its record or its password is damaged or lost, or the file of the records was. Told once: such a
        /// record is removed.
        Lost,
        /// The keyring does not hand its password over at this start, as a locked one does not. Told at each
        /// start, with the record kept for the start that finds the password.
        OutOfReach,
    };
    /// Whether a stored account could not be read back whole at this start, and why.
    static Unreadable TakeUnreadable();
    /// False, with the account stored before left as it was, when it cannot be written down.
    [[nodiscard]] bool Save() const;
    /// Removes the record, then its password.
    static void Delete();
};

}  // namespace morvelle
