// One game a data folder: a second refuses to start on it, whichever program it is, and the first plays on.

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/data_folder_lock.h"
#include "engine/core/files.h"
#include "engine/core/temp_dir.h"
#include "frame/ui_manager.h"
#include "support/app_test.h"
#include "support/command.h"

namespace morvelle {
namespace {

using testing::HasSubstr;

// Both programs must print this sentence, so a change of its wording in the app has to be made
// here too.
constexpr const char* kInUse = "另一个游戏正在使用数据文件夹";

class OneGameAFolder : public AppTest {
protected:
    /// One of the programs, started on this test's data folder with no display to open a window on.
    engine::Outcome StartOnTheFolder(const std::string& program) {
        // Taking both display variables away keeps a program that wrongly gets past the lock from
        // opening a window, and the empty input keeps it from waiting at a prompt.
        return engine::RunCommand(
            fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY {}/{} --data-dir {} --server {} </dev/null",
                        engine::BesideProgram("bin"), program, dataDir.Path(), sandbox.Url()));
    }
};

TEST_F(OneGameAFolder, ASecondGameRefusesToStartAndTheFirstPlaysOn) {
    // The fixture's own game holds the folder already, so the lock has to refuse a second holder
    // inside the same process as well as in another one.
    EXPECT_THROW(App({.dataDir = dataDir.Path(), .headless = true}), DataFolderInUse);
    for (const char* program : {"morvelle", "morvelle-drive"}) {
        const engine::Outcome outcome = StartOnTheFolder(program);
        EXPECT_NE(outcome.exitCode, 0) << program;
        EXPECT_THAT(outcome.output, HasSubstr(kInUse)) << program;
    }
    Run("tap btnSure");
    Run("tap btnLoginVistor");
    // Gives the login up to 15 waits and leaves at the first sight of the home view; the check
    // after the loop is what reports a timeout.
    for (int second = 0; second < 15 && UIManager::Instance()->ActiveViewName() != "UI_Home"; ++second)
        Wait(1);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Home");
}

TEST(DataFolderLock, AGameKilledLeavesItsFolderFreeForTheNext) {
    const engine::TempDir folder;
    // The child sends one byte through this pipe once it holds the lock. Without that signal the
    // parent could try the folder first and find it free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const DataFolderLock held(folder.Path());
        [[maybe_unused]] const auto written = write(ready[1], "+", 1);
        // Keeps the lock held until the kill. Should pause ever return, _exit ends the child
        // before it can run on into the parent's half of the test.
        pause();
        _exit(0);
    }
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_THROW(DataFolderLock{folder.Path()}, DataFolderInUse);

    kill(game, SIGKILL);
    // A kill only sends the signal; waiting makes sure the process is gone, and its open files
    // with it, before the folder is tried again.
    waitpid(game, nullptr, 0);
    // The killed game ran no destructor, so its lock file is still there, and the next line shows
    // that a leftover file alone does not block a game.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/lock"));
    EXPECT_NO_THROW(DataFolderLock{folder.Path()});
}

}  // namespace
}  // namespace morvelle
