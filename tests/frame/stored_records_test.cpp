#include <gmock/gmock.h>

#include <filesystem>

#include "engine/platform/audio.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "frame/game_manager.h"
#include "support/engine_test.h"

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
    account.Save();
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

    account.Save();
    EXPECT_THAT(Stored("LocalStorageData_UserInfo"), Not(HasSubstr("old-pw")));
    EXPECT_EQ(LocalUserInfo::Load().password, "old-pw");
}

}  // namespace
}  // namespace morvelle
