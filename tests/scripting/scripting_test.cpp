#include <gmock/gmock.h>

#include <filesystem>

#include "engine/assets/asset_source.h"
#include "engine/core/temp_dir.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/call_manager.h"
#include "pack/bundle_writer.h"
#include "scripting/bundles/resource_manager.h"
#include "scripting/lua_manager.h"
#include "scripting/lua_string_behaviour.h"
#include "scripting/ui_luaview.h"
#include "support/engine_test.h"
#include "support/recording_host.h"

namespace morvelle {
namespace {

using DuviVedav::LuaManager;
using DuviVedav::ResourceManager;

/// An app with the view stack, the bridge and a package of two bundles: "page" shows a picture of
/// "shared", which it depends on.
class Scripting : public EngineTest {
protected:
    Scripting() {
        host.results["Zenet2Platform_GetChannel"] = std::string("guanfang");
        // Ahead of the package, whose own manifest would hide this one.
        Resources().folders.insert(Resources().folders.begin(), bundles.Path());
        Write("shared.zenet3d",
              pack::WriteBundle({{"art/dot.png", engine::Picture(4, 4, {255, 124, 160, 255}).EncodePng()}}));
        Write("page.zenet3d",
              pack::WriteBundle({{"templates/Banner.xml",
                                  R"(<Image name="Banner" sprite="dot" width="300" height="200"/>)"}}));
        Write("StreamingAssets", pack::WriteManifestBundle({.bundles = {{.name = "page.zenet3d",
                                                                         .dependencies = {"shared.zenet3d"}},
                                                                        {.name = "shared.zenet3d"}}}));
        Spawn(
            R"(<UIRoot name="canvas" width="1080" height="1920"><UIManager root="root" rootPopup="rootPopup"/><CallManager/>
                   <Rect name="root"/><Rect name="rootPopup"/><Rect name="loadingRect" active="false"/>
                 </UIRoot>)");
        Step();  // The bridge binds at the end of the first frame.
        LuaManager::Instance()->InitStart();
        ResourceManager::Instance()->Initialize();
        LuaManager::SetGlobal("uiRoot", UIRoot::Instance());
        LuaManager::SetGlobal("uiManager", UIManager::Instance());
    }

    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = bundles.Path() + "/" + name;
        std::filesystem::create_directories(path.parent_path());
        WriteFileAtomically(path, bytes);
    }
    static void Run(const std::string& source) { LuaManager::Run(source); }
    static bool Global(const char* name) {
        lua_State* L = LuaManager::luaEnv().L();
        lua_getglobal(L, name);
        const bool value = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return value;
    }

    TempDir bundles;
    RecordingHost host;
};

TEST_F(Scripting, AScriptShowsABundlePageTweensItAndOpensADialog) {
    Run(R"(
        view = OpenBundlePage('活动', 'Page', 'Banner')
        page = luaview.body:Find('Banner')
        page:DOLocalMoveY(50, 0.5):OnComplete(function() tweened = true end)
        CallManager.Instance():Alert('提示', '欢迎', '确定', function(which) answered = which end)
    )");
    const auto* view = dynamic_cast<UI_Luaview*>(UIManager::Instance()->ActiveView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->txtTitle->text, "活动");
    const Node* page = view->body->Find("Banner");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Get<Image>()->sprite->Size(), Vec2(4, 4)) << "the picture came from the dependency";

    Wait(0.6);
    EXPECT_TRUE(Global("tweened"));
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back().first, "Zenet2Platform_Alert");

    EXPECT_THROW(Run("error('on purpose')"), lua::LuaError);
    EXPECT_EQ(log.Take("on purpose"), 1);
    Step();
    EXPECT_TRUE(UIManager::Instance()->ActiveView()) << "the app goes on";
}

TEST_F(Scripting, ADestroyedObjectIsALuaErrorAndNullToIsNull) {
    Run("view = uiManager:OpenView('UI/UI_Luaview', {'t', ''})");
    UIManager::Instance()->ActiveView()->node().DestroyNow();
    Run("assert(view:IsNull())");
    EXPECT_THROW(Run("view:Close(false)"), lua::LuaError);
    EXPECT_EQ(log.Take("destroyed UI_Luaview"), 1);
}

TEST_F(Scripting, ModulesComeFromThePackageAsSourceOnly) {
    for (const char* script : {"require '../CMakeCache.txt'", "require 'missing'",
                               "assert(load(string.dump(function() end)))", "dofile('/etc/passwd')"}) {
        EXPECT_THROW(Run(script), lua::LuaError) << script;
    }
    log.Take("LuaException");
    Run("assert(require('pages').Chunk ~= nil)");

    // Dots stay in the file name, and a name with the suffix gets no second one.
    Write("lua/ui.home.lua", "return 'dotted'");
    Run("assert(require('ui.home') == 'dotted')");
    Run("assert(require('ui.home.lua') == 'dotted')");
}

TEST_F(Scripting, TheMostWantedVariantOfADependencyLoads) {
    Write("art.hd.zenet3d", pack::WriteBundle({}));
    Write("StreamingAssets",
          pack::WriteManifestBundle({.bundles = {{.name = "page.zenet3d", .dependencies = {"art.sd.zenet3d"}},
                                                 {.name = "art.sd.zenet3d", .variant = "sd"},
                                                 {.name = "art.hd.zenet3d", .variant = "hd"}}}));
    ResourceManager& resources = *ResourceManager::Instance();
    for (const std::vector<std::string>& unwanted : {std::vector<std::string>{}, {"xx"}}) {
        resources.m_Variants = unwanted;
        resources.Initialize();
        EXPECT_THROW(resources.LoadAssetBundle("page"), AssetError) << "only the missing sd stands";
    }
    resources.m_Variants = {"hd", "sd"};
    resources.Initialize();
    EXPECT_TRUE(resources.LoadAssetBundle("page"));
}

TEST_F(Scripting, BundlesLoadOnceWithTheirDependenciesAndCyclesEnd) {
    Write("a.zenet3d", pack::WriteBundle({}));
    Write("b.zenet3d", pack::WriteBundle({}));
    Write("StreamingAssets",
          pack::WriteManifestBundle({.bundles = {{.name = "a.zenet3d", .dependencies = {"b.zenet3d"}},
                                                 {.name = "b.zenet3d", .dependencies = {"a.zenet3d"}}}}));
    ResourceManager& resources = *ResourceManager::Instance();
    resources.Initialize();
    const auto a = resources.LoadAssetBundle("a.zenet3d");
    EXPECT_EQ(resources.LoadAsset("A", "none"), nullptr);
    EXPECT_EQ(resources.LoadAssetBundle("a"), a) << "loaded once, by either name";
    EXPECT_TRUE(resources.LoadAssetBundle("b.zenet3d"));

    Write("broken.zenet3d", "PK\x03\x04 not really");
    EXPECT_THROW(resources.LoadAssetBundle("broken"), AssetError);
    EXPECT_THROW(resources.LoadAssetBundle("../page"), AssetError);
}

TEST_F(Scripting, ADownloadedBundleBuildsBodiesButNoBehaviour) {
    const auto bytes = pack::WriteBundle({{"templates/Doll0.xml", R"(<LuaStringBehaviour name="Doll0"/>)"}});
    const auto doll = Bundle::Open(bytes, "doll", Bundle::Trust::Downloaded);
    EXPECT_TRUE(doll->Contains("Doll0.prefab"));
    EXPECT_THROW(doll->LoadTemplate("Doll0.prefab"), AssetError);
    auto scrambled = bytes;
    pack::Scramble(scrambled, 90);
    EXPECT_THROW(Bundle::Open(scrambled, "doll", Bundle::Trust::Downloaded), AssetError);
    pack::Scramble(scrambled, 90);
    EXPECT_EQ(scrambled, bytes);
}

TEST_F(Scripting, ViewScriptsKeepTheirOwnGlobalsAndSeeNoneOfTheMainOnes) {
    Spawn(R"xml(<Node name="two">
               <LuaStringBehaviour luaScript="name = 'first'; function awake() seen = uiManager end"/>
               <LuaStringBehaviour luaScript="name = 'second'; shared = type(string)"/>
             </Node>)xml");
    lua_State* L = DuviVedav::LuaStringBehaviour::luaEnv().L();
    lua_getglobal(L, "name");
    EXPECT_TRUE(lua_isnil(L, -1)) << "each wrote into its own table";
    lua_pop(L, 1);
    EXPECT_EQ(log.Take("LuaException"), 0);
}

TEST_F(Scripting, AScriptReachesNoFileProgramOrNativeLibrary) {
    Run("reached = io ~= nil or package.loadlib ~= nil or os.execute ~= nil or os.remove ~= nil");
    EXPECT_FALSE(Global("reached"));
    Run("clock = type(os.time()) == 'number'");
    EXPECT_TRUE(Global("clock"));
}

TEST_F(Scripting, AViewOpenedWithLuaTextCarriesItAloneAndRunsIt) {
    const auto scriptOf = [](UIViewBase* view) {
        return view->Get<DuviVedav::LuaStringBehaviour>()->luaScript;
    };
    UIViewBase* scripted = UIManager::Instance()->OpenView("Test/ScriptedView", {}, "error('ran')");
    Step();
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scriptOf(scripted), "error('ran')");
    EXPECT_EQ(log.Take("ran"), 1);
    EXPECT_EQ(scriptOf(UIManager::Instance()->OpenView("Test/ScriptedView")), "");
}

}  // namespace
}  // namespace morvelle
