// What the app keeps is the player's alone: no other user of the machine may read its files or look into
// its folders.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/temp_dir.h"
#include "engine/ui/canvas.h"
#include "frame/ui_manager.h"
#include "host/screen_shot_manager.h"
#include "play/ingame/ui_in_game.h"
#include "screens/lobby/lobby_test.h"

namespace morvelle {
namespace {

namespace fs = std::filesystem;

/// One kind of thing that a run leaves in the data folder, known by its path inside.
struct Kind {
    const char* name;
    std::function<bool(const fs::path&)> is;
};

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("-0123456789") == text.npos;
}

const Kind kKinds[] = {
    {"the settings and stored records", [](const fs::path& at) { return at == "preferences.json"; }},
    {"the sealed secrets and their key", [](const fs::path& at) { return at == "secrets.key"; }},
    {"the analytics events", [](const fs::path& at) { return at == "analytics.jsonl"; }},
    {"the pictures' folder", [](const fs::path& at) { return at == "NetworkAssets"; }},
    {"a cached picture",
     [](const fs::path& at) { return at.parent_path() == "NetworkAssets" && at.extension() == ".png"; }},
    {"a cached doll bundle", [](const fs::path& at) { return IsNumber(at.string()); }},
    {"the share screenshot", [](const fs::path& at) { return at == "ScreenShot.png"; }},
};

class DataFolder : public LobbyTest {
protected:
    UI_InGame* Crane() { return UIManager::Instance()->GetView<UI_InGame>(); }
};

TEST_F(DataFolder, EverythingARunKeepsIsThePlayersAlone) {
    // Signing in stores the record and its password; the lobby caches its pictures and logs its pages.
    EnterLobby();
    // The machine's dolls come down with its bundle, which is cached.
    Run("tap 焦糖小熊");
    Run("until ok");
    Run("tap ok");
    for (int frame = 0; frame < 900 && Crane() && Crane()->loadingView->node().IsActive(); ++frame)
        Wait(1 / 60.0);
    bool captured = false;
    ScreenShotManager::Instance()->CaptureScreen(
        {540, 960}, ScreenShotManager::OnCaptured::Unowned([&captured] { captured = true; }));
    for (int frame = 0; frame < 60 && !captured; ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(captured);

    std::map<std::string, int> seen;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir.Path())) {
        const fs::path inside = fs::relative(entry.path(), dataDir.Path());
        struct stat status {};
        ASSERT_EQ(lstat(entry.path().c_str(), &status), 0) << inside;
        const unsigned mode = status.st_mode & 0777;
        EXPECT_EQ(mode, S_ISDIR(status.st_mode) ? 0700u : 0600u)
            << inside << " has mode " << std::oct << mode;
        for (const Kind& kind : kKinds) {
            if (kind.is(inside)) ++seen[kind.name];
        }
    }
    for (const Kind& kind : kKinds) EXPECT_GT(seen[kind.name], 0) << kind.name << " was written";
}

TEST_F(DataFolder, TheAppsOwnFolderIsClosedToOthersAtStart) {
    // As an earlier version left it.
    const engine::TempDir dataHome;
    const fs::path own = fs::path(dataHome.Path()) / "morvelle";
    fs::create_directory(own);
    fs::permissions(own, fs::perms(0755));
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    ownDataFolder = true;
    Restart();
    struct stat status {};
    ASSERT_EQ(stat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << std::oct << (status.st_mode & 0777);

    // Back to the test's own folder, before this one goes.
    unsetenv("XDG_DATA_HOME");
    ownDataFolder = false;
    Restart();
}

}  // namespace
}  // namespace morvelle
