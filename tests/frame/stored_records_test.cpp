#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/audio.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "frame/game_manager.h"
#include "support/case_names.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace morvelle {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The contents of all the files in a folder, one after the other.
std::string EveryFileIn(const std::string& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const Bytes bytes = ReadFile(entry.path()).value_or(Bytes{});
        all.append(bytes.begin(), bytes.end());
    }
    return all;
}

class StoredRecords : public EngineTest {
protected:
    static std::string Stored(const std::string& key) { return Use<Preferences>().GetString(key); }
    static void Store(const std::string& key, const std::string& text) {
        Use<Preferences>().SetString(key, text);
        Use<Preferences>().Save();
    }
    /// An account refused on a disk with `room` bytes a file leaves the one stored before, also once a later
    /// save finds room again.
    void ExpectARefusedAccountLeavesTheOneBefore(rlim_t room) {
        const LocalUserInfo before{.userId = 70001, .password = "first-pw"};
        ASSERT_TRUE(before.Save());
        // A long mailbox record makes the file of the records far larger than that of the secrets.
        MailboxInfo{.readUserMails = std::vector<int>(2000, 1)}.Save(70001);
        {
            const FullDisk full(room);
            EXPECT_FALSE((LocalUserInfo{.userId = 70002, .password = "second-pw"}.Save()));
        }
        // With room again, the next save puts down nothing of the account that was refused.
        GlobalSettings{.isMusicOn = false}.Save();
        Restart();
        const LocalUserInfo stored = LocalUserInfo::Load();
        EXPECT_EQ(stored.userId, 70001);
        EXPECT_EQ(stored.password, "first-pw");
        EXPECT_GT(log.Take("File too large"), 0);
    }
    GameManager& StartGame() {
        return *Handle(Spawn(R"(<Node name="App"><GameManager name="GameManager">
                                  <AudioSource name="audioBG"/><AudioSource name="audioSFX"/>
                                  <AudioSource name="audioGame"/></GameManager></Node>)")
                           .Find("GameManager")
                           ->Get<GameManager>());
    }
};

TEST_F(StoredRecords, SettingsApplyAtStartAndAreWrittenOnlyWhenAsked) {
    Use<Device>().systemMemoryMegabytes = 3000;
    GameManager& game = StartGame();
    EXPECT_EQ(game.audioBG->Volume(), 0.3f);
    EXPECT_EQ(game.audioGame->Volume(), 0.6f);
    EXPECT_EQ(game.audioSFX->Volume(), 1);
    EXPECT_EQ(game.level(), 0);
    EXPECT_FALSE(Use<Preferences>().HasKey("LocalStorageData_GlobalSettings"));

    game.SetMusic(false, true);
    EXPECT_EQ(Stored("LocalStorageData_GlobalSettings"), R"({"isMusicOn":false,"isSfxOn":true})");
    Restart();
    Use<Device>().systemMemoryMegabytes = 3001;
    GameManager& again = StartGame();
    EXPECT_EQ(again.audioBG->Volume(), 0);
    EXPECT_EQ(again.audioSFX->Volume(), 1);
    EXPECT_EQ(again.level(), 1);
}

TEST_F(StoredRecords, ADamagedRecordStartsFromItsDefaults) {
    for (const char* damaged : {"{", R"({"isMusicOn":"loud","userId":"many"})", "[]"}) {
        Store("LocalStorageData_GlobalSettings", damaged);
        const GlobalSettings settings = GlobalSettings::Load();
        EXPECT_TRUE(settings.isMusicOn && settings.isSfxOn) << damaged;
        Store("LocalStorageData_UserInfo", damaged);
        EXPECT_EQ(LocalUserInfo::Load().userId, LocalUserInfo::kNoAccount) << damaged;
    }
    EXPECT_EQ(log.Take("cannot be read"), 6);
}

TEST_F(StoredRecords, ThePasswordIsNeverOnDiskInTheClear) {
    const LocalUserInfo account{.userId = 70001, .password = "s3cret-pw", .loginType = 1};
    ASSERT_TRUE(account.Save());
    EXPECT_THAT(Stored("LocalStorageData_UserInfo"), Not(HasSubstr("s3cret-pw")));
    Restart();
    EXPECT_EQ(LocalUserInfo::Load().password, "s3cret-pw");
    EXPECT_THAT(EveryFileIn(dataDir.Path()), Not(HasSubstr("s3cret-pw")));

    LocalUserInfo::Delete();
    EXPECT_EQ(LocalUserInfo::Load().password, "");
}

TEST_F(StoredRecords, AnAccountStoredInTheClearEarlierIsStillRead) {
    Store("LocalStorageData_UserInfo",
          R"({"userId":42,"password":"old-pw","lastLoginTime":"2024-03-09T18:05:42+08:00","loginType":11})");
    LocalUserInfo account = LocalUserInfo::Load();
    EXPECT_EQ(account.userId, 42);
    EXPECT_EQ(account.password, "old-pw");
    EXPECT_EQ(account.loginType, 11);

    ASSERT_TRUE(account.Save());
    EXPECT_THAT(Stored("LocalStorageData_UserInfo"), Not(HasSubstr("old-pw")));
    EXPECT_EQ(LocalUserInfo::Load().password, "old-pw");
}

TEST_F(StoredRecords, AnAccountThatCannotBeWrittenLeavesTheOneStoredBefore) {
    ExpectARefusedAccountLeavesTheOneBefore(0);
}

TEST_F(StoredRecords, AnAccountWhoseRecordCannotBeWrittenAfterItsPasswordLeavesTheOneStoredBefore) {
    // As when the password goes to the keyring and the data folder's disk is full: the file of the secrets
    // fits in the room left, that of the records does not.
    ExpectARefusedAccountLeavesTheOneBefore(1024);
}

class UnreadableAccount : public StoredRecords, public testing::WithParamInterface<Steps<UnreadableAccount>> {
public:
    /// Replaces a file of the data folder, as at the next start.
    void Damage(const std::string& file, const std::string& text) {
        WriteFileAtomically(dataDir.Path() + "/" + file, text);
        Restart();
    }
    void DamageTheRecord() { Store("LocalStorageData_UserInfo", "{"); }
    /// The settings are read, as at each start, and the start ends before anything asks of the account, as
    /// when the start configuration cannot be had.
    void EndTheStartEarly() {
        GlobalSettings::Load();
        Restart();
    }
};

TEST_P(UnreadableAccount, ReadsAsNoneAndIsToldOnce) {
    ASSERT_TRUE((LocalUserInfo{.userId = 70001, .password = "s3cret-pw"}.Save()));
    GetParam().play(*this);
    EXPECT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::Lost);
    EXPECT_EQ(LocalUserInfo::Load().userId, LocalUserInfo::kNoAccount);
    EXPECT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::No);
    Restart();
    EXPECT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::No)
        << "told again at the next start";
    log.Take("cannot");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, UnreadableAccount,
    testing::Values(
        Steps<UnreadableAccount>{{"TheSecretsFile"}, [](auto& test) { test.Damage("secrets.json", "{"); }},
        Steps<UnreadableAccount>{{"TheSecretsKey"},
                                 [](auto& test) { test.Damage("secrets.key", std::string(32, 'x')); }},
        Steps<UnreadableAccount>{{"TheRecord"}, [](auto& test) { test.DamageTheRecord(); }},
        Steps<UnreadableAccount>{{"TheRecordsFile"},
                                 [](auto& test) { test.Damage("preferences.json", "{\"a\":"); }},
        Steps<UnreadableAccount>{{"TheRecordsFileAtAStartThatEndedBeforeTheLoginScreen"},
                                 [](auto& test) {
                                     test.Damage("preferences.json", "{\"a\":");
                                     test.EndTheStartEarly();
                                 }}),
    ByName());

TEST_F(StoredRecords, AnAccountWhosePasswordIsInAKeyringOutOfReachIsKeptForALaterStart) {
    ASSERT_TRUE((LocalUserInfo{.userId = 70001, .password = "s3cret-pw"}.Save()));
    // The password stands in the keyring, which answers a lookup with nothing at this start, as a locked one
    // does: here the session bus that leads to it is not there.
    const std::string file = dataDir.Path() + "/secrets.json";
    const std::string away = dataDir.Path() + "/in-the-keyring";
    std::filesystem::rename(file, away);
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string busBefore = bus ? bus : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + dataDir.Path() + "/no-bus").c_str(), 1);
    headless = false;
    Restart();
    EXPECT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::OutOfReach) << "not told";
    EXPECT_EQ(LocalUserInfo::Load().userId, LocalUserInfo::kNoAccount);

    // The keyring is back at the next start, and so is the account.
    bus ? setenv("DBUS_SESSION_BUS_ADDRESS", busBefore.c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
    headless = true;
    std::filesystem::rename(away, file);
    Restart();
    EXPECT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::No);
    EXPECT_EQ(LocalUserInfo::Load().password, "s3cret-pw");
    log.Take("keyring");
}

TEST_F(StoredRecords, AWholeAccountOrNoneIsNotToldOfAsUnreadable) {
    EXPECT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::No);
    ASSERT_TRUE((LocalUserInfo{.userId = 70001, .password = "s3cret-pw"}.Save()));
    Restart();
    EXPECT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::No);
    EXPECT_EQ(LocalUserInfo::Load().password, "s3cret-pw");
}

}  // namespace
}  // namespace morvelle
