#include "frame/stored_records.h"

#include "engine/assets/json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/protected_storage.h"

namespace morvelle {
namespace {

constexpr const char* kSettingsKey = "LocalStorageData_GlobalSettings";
constexpr const char* kMailboxKeyPrefix = "LocalStorageData_MailboxInfo_";
constexpr const char* kOrdersKeyPrefix = "LocalStorageData_OrdersOnTheirWay_";
constexpr const char* kUserInfoKey = "LocalStorageData_UserInfo";
/// The name of the account's password in protected storage, before it came to follow the record.
constexpr const char* kPasswordSecret = "LocalStorageData_UserInfo.password";

/// The password's name follows the text of the record that it belongs to, and the old one goes only once
/// the new record is down. A save cut short then leaves the old record with its own password, never with
/// the next account's.
std::string PasswordName(std::string_view recordText) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, which stays the same from build to build.
    for (const unsigned char byte : recordText) hash = (hash ^ byte) * 1099511628211ull;
    return fmt::format("{}.{:016x}", kPasswordSecret, hash);
}

/// The account record's text as stored, empty when there is none.
std::string StoredUserInfoText() {
    Preferences& preferences = Use<Preferences>();
    return preferences.HasKey(kUserInfoKey) ? preferences.GetString(kUserInfoKey) : "";
}

std::string MailboxKey(std::int64_t userId) {
    return kMailboxKeyPrefix + std::to_string(userId);
}

/// The record under `key`; its defaults when there is none, or when its text is damaged.
template <class T>
T Read(const std::string& key) {
    Preferences& preferences = Use<Preferences>();
    if (!preferences.HasKey(key)) return {};
    const std::string text = preferences.GetString(key);
    if (auto record = TryFromJson<T>(text)) return std::move(*record);
    // The text is not logged, since an old account record holds a password.
    Log::Warning("The stored record {} cannot be read, so it starts afresh", key);
    return {};
}

/// Whether the record is down; when not, the next save tries again.
template <class T>
bool Write(const std::string& key, const T& record) {
    Preferences& preferences = Use<Preferences>();
    preferences.SetString(key, ToJson(record));
    return preferences.Save();
}

/// The stored account as it lies.
struct StoredAccount {
    std::optional<LocalUserInfo> whole;  ///< With its password.
    bool damaged = false;                ///< An account is stored, but cannot be read back whole.
    bool outOfReach = false;             ///< Its password may be in a keyring that cannot be read now.
};

StoredAccount ReadAccount() {
    Preferences& preferences = Use<Preferences>();
    if (!preferences.HasKey(kUserInfoKey)) return {};
    const std::string text = preferences.GetString(kUserInfoKey);
    auto info = TryFromJson<LocalUserInfo>(text);
    if (!info) {
        Log::Warning("The stored record {} cannot be read, so it starts afresh", kUserInfoKey);
        return {.damaged = true};
    }
    if (info->userId == LocalUserInfo::kNoAccount) return {};
    // A record written before the password moved out of it still holds it in the clear.
    if (info->password.empty()) {
        const ProtectedStorage& secrets = Use<ProtectedStorage>();
        const std::string name = PasswordName(text);
        auto password = secrets.Get(name);
        if (!password) password = secrets.Get(kPasswordSecret);
        if (!password && secrets.MayBeOutOfReach(name)) {
            // A guest has no other way back than this password: the record waits for the keyring.
            Log::Warning("The stored account's password is not in the keyring now, which may be locked");
            return {.outOfReach = true};
        }
        if (!password || password->empty()) {
            Log::Warning("The stored account has lost its password, so it cannot sign in");
            return {.damaged = true};
        }
        info->password = std::move(*password);
    }
    return {.whole = std::move(info)};
}

}  // namespace

GlobalSettings GlobalSettings::Load() {
    return Read<GlobalSettings>(kSettingsKey);
}

void GlobalSettings::Save() const {
    Write(kSettingsKey, *this);
}

MailboxInfo MailboxInfo::Load(std::int64_t userId) {
    return Read<MailboxInfo>(MailboxKey(userId));
}

void MailboxInfo::Save(std::int64_t userId) const {
    Write(MailboxKey(userId), *this);
}

OrdersOnTheirWay OrdersOnTheirWay::Load(std::int64_t userId) {
    return Read<OrdersOnTheirWay>(kOrdersKeyPrefix + std::to_string(userId));
}

void OrdersOnTheirWay::Save(std::int64_t userId) const {
    Write(kOrdersKeyPrefix + std::to_string(userId), *this);
}

LocalUserInfo LocalUserInfo::Load() {
    return ReadAccount().whole.value_or(LocalUserInfo{});
}

LocalUserInfo::Unreadable LocalUserInfo::TakeUnreadable() {
    const bool fileLost = Use<Preferences>().TakeFoundUnreadable();
    const StoredAccount account = ReadAccount();
    if (account.outOfReach) return Unreadable::OutOfReach;
    if (!account.damaged) return fileLost ? Unreadable::Lost : Unreadable::No;
    // What cannot be read now never will be: it goes, so that the player hears of it once.
    Delete();
    return Unreadable::Lost;
}

bool LocalUserInfo::Save() const {
    LocalUserInfo inTheClear = *this;
    inTheClear.password.clear();
    const std::string oldName = PasswordName(StoredUserInfoText());
    const std::string newName = PasswordName(ToJson(inTheClear));
    ProtectedStorage& secrets = Use<ProtectedStorage>();
    // A failed write leaves the account stored before as it was, with its own password.
    if (!secrets.Set(newName, password)) return false;
    if (!Write(kUserInfoKey, inTheClear)) {
        // Nor is it written by a later save, beside a password that may be gone by then.
        Use<Preferences>().Undo(kUserInfoKey);
        if (newName != oldName) secrets.Delete(newName);
        return false;
    }
    if (oldName != newName) secrets.Delete(oldName);
    secrets.Delete(kPasswordSecret);
    return true;
}

void LocalUserInfo::Delete() {
    const std::string name = PasswordName(StoredUserInfoText());
    Preferences& preferences = Use<Preferences>();
    preferences.DeleteKey(kUserInfoKey);
    // The password goes after its record, so that a kill or a full disk between the two leaves no record
    // without its password.
    if (!preferences.Save()) return;
    ProtectedStorage& secrets = Use<ProtectedStorage>();
    secrets.Delete(name);
    secrets.Delete(kPasswordSecret);
}

}  // namespace morvelle
