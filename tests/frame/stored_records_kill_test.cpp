// Killing the app while it writes its records, or logs out, loses neither the account nor the settings,
// and leaves no half of either.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/assets/json.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/temp_dir.h"
#include "frame/stored_records.h"

namespace morvelle {
namespace {

constexpr int kKills = 40;
constexpr int kLongestDelayMicroseconds = 20000;

struct Stored {
    LocalUserInfo account;
    GlobalSettings settings;
};

/// Two sets of records that differ in every member, so that a mix of them shows.
const Stored kEither[2] = {
    {{.userId = 1001,
      .password = "first-password",
      .lastLoginTime = DateTime::FromLocal({.year = 2024}),
      .loginType = 1},
     {.isMusicOn = true, .isSfxOn = false}},
    {{.userId = 2002,
      .password = "second-password",
      .lastLoginTime = DateTime::FromLocal({.year = 2025}),
      .loginType = 2},
     {.isMusicOn = false, .isSfxOn = true}},
};

std::unique_ptr<Engine> StartEngine(const std::string& dataDir) {
    return std::make_unique<Engine>(EngineConfig{.packageDir = BesideProgram("package"),
                                                 .dataDir = dataDir,
                                                 .appVersion = "1.0.0",
                                                 .packageId = "test.package",
                                                 .headless = true});
}

/// The child: saves the two sets in turn for ever, logging out after the second, and says so on `ready`
/// once the first is down.
[[noreturn]] void WriteForEver(const std::string& dataDir, int ready) {
    const auto engine = StartEngine(dataDir);
    for (int turn = 0;; turn ^= 1) {
        [[maybe_unused]] const bool saved = kEither[turn].account.Save();
        kEither[turn].settings.Save();
        if (turn == 1) LocalUserInfo::Delete();
        if (ready >= 0) {
            [[maybe_unused]] const auto written = write(ready, "+", 1);
            close(ready);
            ready = -1;
        }
    }
}

/// 0 or 1, 2 for none, -1 for a mix.
int WhichAccount(const LocalUserInfo& account) {
    if (account.userId == LocalUserInfo::kNoAccount) return 2;
    for (int which : {0, 1}) {
        if (ToJson(account) == ToJson(kEither[which].account)) return which;
    }
    return -1;
}

int WhichSettings(const GlobalSettings& settings) {
    for (int which : {0, 1}) {
        if (ToJson(settings) == ToJson(kEither[which].settings)) return which;
    }
    return -1;
}

TEST(StoredRecordsUnderKill, ReadBackWholeAfterEveryKill) {
    const TempDir dataDir;
    std::mt19937 random(7);
    for (int kill = 0; kill < kKills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipe[0]);
            WriteForEver(dataDir.Path(), pipe[1]);
        }
        close(pipe[1]);
        char ready = 0;
        ASSERT_EQ(read(pipe[0], &ready, 1), 1) << "the writer did not start";
        close(pipe[0]);
        usleep(std::uniform_int_distribution<int>(0, kLongestDelayMicroseconds)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const auto engine = StartEngine(dataDir.Path());
        // A kill between a logout's two writes must not leave a record without its password.
        ASSERT_EQ(LocalUserInfo::TakeUnreadable(), LocalUserInfo::Unreadable::No)
            << "kill " << kill << " left half an account";
        const LocalUserInfo account = LocalUserInfo::Load();
        const GlobalSettings settings = GlobalSettings::Load();
        ASSERT_NE(WhichAccount(account), -1) << "kill " << kill << " left the account " << ToJson(account);
        ASSERT_NE(WhichSettings(settings), -1)
            << "kill " << kill << " left the settings " << ToJson(settings);
    }
}

}  // namespace
}  // namespace morvelle
