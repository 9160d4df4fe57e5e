#include "engine/core/files.h"
#include "frame/stored_records.h"
#include "screens/lobby/login/login_test.h"
#include "support/case_names.h"
#include "support/full_disk.h"
#include "support/shots.h"

// The account that signs in by itself at the next start is kept, or the player hears that it is not.
namespace morvelle {
namespace {

constexpr const char* kNotKept =
    "账号未能保存到本机，请检查存储空间。下次启动将无法自动登录，游客信息会丢失。";
constexpr const char* kUnreadable = "保存的登录信息无法读取，请重新登录。";

class StoredAccount : public LoginTest {};

TEST_F(StoredAccount, AGuestSignedInOnAFullDiskIsToldThatTheAccountIsNotKept) {
    Run("tap btnSure");
    {
        const engine::FullDisk full;
        Run("tap btnLoginVistor");
        Run(fmt::format("until {}", kNotKept));
    }
    EXPECT_GT(log.Take("File too large"), 0);
    SaveShotIfAsked("login_account_not_kept");
    Run("answer -1");
    ExpectLobby();

    // As the player was told: the next start is a first start.
    Restart();
    Run("until btnSure");
    EXPECT_FALSE(Host().OpenDialog());
}

class VendorStoredAccount : public LoginTest {
protected:
    VendorStoredAccount() : LoginTest("c1004") {}
};

TEST_F(VendorStoredAccount, AFullDiskAtTheNextSignInOfTheSameAccountLosesNothing) {
    Run("tap btnSure");
    Run("answer -1");
    Run("until 进入游戏");
    Run("tap btnInputOK");
    ExpectLobby();
    const LocalUserInfo stored = LocalUserInfo::Load();

    Restart();
    {
        // The kit names the account again, and the record of it cannot be written anew.
        const engine::FullDisk full;
        Wait(1);
        Run("answer -1");
        ExpectLobby();
        EXPECT_FALSE(Host().OpenDialog());
    }
    EXPECT_GT(log.Take("File too large"), 0);
    EXPECT_EQ(sandbox.Requests("register").size(), 1u);
    EXPECT_EQ(LocalUserInfo::Load().userId, stored.userId);
}

TEST_F(StoredAccount, ADamagedFileOfTheRecordsIsToldOfAfterAStartThatQuitBeforeTheLoginScreen) {
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    ExpectLobby();
    engine::WriteFileAtomically(dataDir.Path() + "/preferences.json", "{\"LocalStorage");

    // That start reads the settings, and quits without its start configuration.
    sandbox.Inject("startconfig", sandbox::Fault::ServerCode(5));
    Restart();
    Run("until 无法与服务器建立链接");
    Run("answer -1");
    Restart();
    Run(fmt::format("until {}", kUnreadable));
    log.Take("cannot be read");
}

/// A file of the data folder found damaged at a start.
struct Damage : NamedCase {
    const char* file;
    const char* text;
};

class DamagedAccount : public LoginTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedAccount, ReadsAsNoAccountAndIsToldOfOnce) {
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    ExpectLobby();
    engine::WriteFileAtomically(dataDir.Path() + "/" + GetParam().file, GetParam().text);

    Restart();
    Run(fmt::format("until {}", kUnreadable));
    Run("answer -1");
    Run("tap btnSure");
    Run("until btnLoginVistor");
    EXPECT_EQ(sandbox.Requests("login").size(), 1u) << "no sign-in with half an account";
    log.Take("cannot be read");
    log.Take("lost its password");

    Restart();
    Run("until btnSure");
    EXPECT_FALSE(Host().OpenDialog()) << "told again";
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    ExpectLobby();
}

INSTANTIATE_TEST_SUITE_P(OfTheDataFolder, DamagedAccount,
                         testing::Values(Damage{{"TheSecrets"}, "secrets.json", "{"},
                                         Damage{{"TheRecords"}, "preferences.json", "{\"LocalStorage"}),
                         ByName());

}  // namespace
}  // namespace morvelle
