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

/// The account that last signed in. Its password goes to protected storage, never into the record's text.
struct LocalUserInfo {
    static constexpr std::int64_t kNoAccount = -1;

    std::int64_t userId = kNoAccount;
    std::string password;
    DateTime lastLoginTime = DateTime::FromLocal({.year = 2000});
    int loginType = 0;
    RECORD(LocalUserInfo, userId, password, lastLoginTime, loginType)

    static LocalUserInfo Load();
    void Save() const;
    static void Delete();
};

}  // namespace morvelle
