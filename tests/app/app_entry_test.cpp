/*
 * Starts the app's entry node on a small spawned scene and checks what start-up leaves behind: the
 * log switch, the Lua globals and the alerts sent to the host. Each test calls `Start` first, then
 * reads Lua state through `Lua` or the recorded host calls through `Alerts`. A temporary package
 * supplies the entry module, so its side effects can be observed.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "scripting/lua_manager.h"
#include "support/engine_test.h"
#include "support/recording_host.h"

namespace morvelle {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// The start-up's managers, with an entry module that notes whether the globals were already there.
class AppEntryTest : public EngineTest {
protected:
    // The version, network state, host and package must be in place before `Spawn`, since the
    // spawned nodes start up against them.
    void Start(const std::string& appVersion, bool online = true) {
        Restart(appVersion);
        Use<Device>().networkReachable = online;
        host = std::make_unique<RecordingHost>();
        host->results["Zenet2Platform_GetChannel"] = std::string("guanfang");
        Resources().folders.insert(Resources().folders.begin(), package.Path());
        std::filesystem::create_directories(package.Path() + "/lua");
        // The comparisons run when the module does, so `early` keeps what was true then, even if
        // the globals are set afterwards.
        WriteFileAtomically(package.Path() + "/lua/main.lua",
                            "early = { root = uiRoot ~= nil, manager = uiManager ~= nil }");
        Spawn(
            R"(<UIRoot name="canvas" width="1080" height="1920"><UIManager root="root" rootPopup="rootPopup"/>
                   <CallManager/><AppEntry/><Rect name="root"/><Rect name="rootPopup"/>
                   <Rect name="loadingRect" active="false"/></UIRoot>)");
        Step();
    }
    // Goes through a Lua global named `result`, which each call overwrites. Only nil and false
    // read as false; the pop leaves the stack as it was.
    static bool Lua(const std::string& expression) {
        DuviVedav::LuaManager::Run("result = " + expression);
        lua_State* L = DuviVedav::LuaManager::luaEnv().L();
        lua_getglobal(L, "result");
        const bool value = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return value;
    }
    std::vector<std::string> Alerts() const {
        std::vector<std::string> messages;
        for (const auto& [method, arguments] : host->calls) {
            // The second argument is the message; the first is the title.
            if (method == "Zenet2Platform_Alert") messages.push_back(arguments.at(1));
        }
        return messages;
    }

    TempDir package;
    std::unique_ptr<RecordingHost> host;
};

TEST_F(AppEntryTest, TheDebugLogIsOnOnlyInTheTwoLoggingVersions) {
    // The empty version covers an app that reports none: the log stays off.
    for (const auto& [version, on] : std::vector<std::pair<std::string, bool>>{
             {"0.8.788", true}, {"8.8.788", true}, {"0.8.789", false}, {"", false}}) {
        Start(version);
        EXPECT_EQ(Log::IsEnabled(), on) << version;
    }
}

TEST_F(AppEntryTest, TheGlobalsComeAfterTheEntryModule) {
    Start("1.0.0");
    EXPECT_TRUE(Lua("not early.root and not early.manager"));
    EXPECT_TRUE(Lua("uiRoot ~= nil and uiManager ~= nil"));
    EXPECT_THAT(Alerts(), testing::IsEmpty());
}

TEST_F(AppEntryTest, OfflineTheAppWarnsOnceAndStartsAnyway) {
    Start("1.0.0", false);
    // `ElementsAre` with one element also fails on a second alert.
    EXPECT_THAT(Alerts(), ElementsAre("无法连接网络。"));
    // The alert must be the last host call of the start-up; its fourth argument may be anything.
    EXPECT_THAT(host->calls.back(), Pair("Zenet2Platform_Alert",
                                         testing::ElementsAre("提示", "无法连接网络。", "确定", testing::_)));
    EXPECT_TRUE(Lua("uiRoot ~= nil and uiManager ~= nil"));
}

}  // namespace
}  // namespace morvelle
