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

template <class T>
void Write(const std::string& key, const T& record) {
    Preferences& preferences = Use<Preferences>();
    preferences.SetString(key, ToJson(record));
    preferences.Save();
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

LocalUserInfo LocalUserInfo::Load() {
    LocalUserInfo info = Read<LocalUserInfo>(kUserInfoKey);
    // A record written before the password moved out of it still holds it in the clear.
    if (!info.password.empty()) return info;
    const ProtectedStorage& secrets = Use<ProtectedStorage>();
    auto password = secrets.Get(PasswordName(StoredUserInfoText()));
    if (!password) password = secrets.Get(kPasswordSecret);
    info.password = password.value_or("");
    return info;
}

void LocalUserInfo::Save() const {
    LocalUserInfo inTheClear = *this;
    inTheClear.password.clear();
    const std::string oldName = PasswordName(StoredUserInfoText());
    const std::string newName = PasswordName(ToJson(inTheClear));
    ProtectedStorage& secrets = Use<ProtectedStorage>();
    // Without a safe place for the password the account is not remembered; signing in again will do.
    if (!secrets.Set(newName, password)) return Delete();
    Write(kUserInfoKey, inTheClear);
    if (oldName != newName) secrets.Delete(oldName);
    secrets.Delete(kPasswordSecret);
}

void LocalUserInfo::Delete() {
    Use<ProtectedStorage>().Delete(PasswordName(StoredUserInfoText()));
    Use<ProtectedStorage>().Delete(kPasswordSecret);
    Preferences& preferences = Use<Preferences>();
    preferences.DeleteKey(kUserInfoKey);
    preferences.Save();
}

}  // namespace morvelle
