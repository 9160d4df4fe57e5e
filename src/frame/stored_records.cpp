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
/// The name of the account's password in protected storage.
constexpr const char* kPasswordSecret = "LocalStorageData_UserInfo.password";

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
    if (info.password.empty()) info.password = Use<ProtectedStorage>().Get(kPasswordSecret).value_or("");
    return info;
}

void LocalUserInfo::Save() const {
    // Without a safe place for the password the account is not remembered; signing in again will do.
    if (!Use<ProtectedStorage>().Set(kPasswordSecret, password)) return Delete();
    LocalUserInfo inTheClear = *this;
    inTheClear.password.clear();
    Write(kUserInfoKey, inTheClear);
}

void LocalUserInfo::Delete() {
    Use<ProtectedStorage>().Delete(kPasswordSecret);
    Preferences& preferences = Use<Preferences>();
    preferences.DeleteKey(kUserInfoKey);
    preferences.Save();
}

}  // namespace morvelle
