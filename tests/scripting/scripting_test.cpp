/*
 * Runs Lua scripts against a small app and checks what they can reach, what happens to their
 * objects, and how bundles load. The fixture writes bundles into a temporary folder placed first
 * among the resource folders, spawns the view stack, then starts the Lua and resource managers.
 * Tests put bundles or nodes in place, run a chunk and read the result back through a Lua global.
 * Two Lua environments are involved, that of LuaManager and that of LuaStringBehaviour, and
 * globals set in one are not seen in the other.
 */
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
        // The template names its sprite "dot" without holding it, so it can be built only if
        // "shared" is loaded along with "page".
        Write("page.zenet3d",
              pack::WriteBundle({{"templates/Banner.xml",
                                  R"(<Image name="Banner" sprite="dot" width="300" height="200"/>)"}}));
        // The dependency is declared here and not in the bundle itself. Tests that write another
        // manifest under this name call Initialize again to have it read.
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
        // These names exist in the main environment only, which a later test on view scripts
        // relies on.
        LuaManager::SetGlobal("uiRoot", UIRoot::Instance());
        LuaManager::SetGlobal("uiManager", UIManager::Instance());
    }

    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = bundles.Path() + "/" + name;
        // Names may contain folders, such as notes/hello.txt, which do not exist in the fresh
        // folder.
        std::filesystem::create_directories(path.parent_path());
        WriteFileAtomically(path, bytes);
    }
    static void Run(const std::string& source) { LuaManager::Run(source); }
    /// What the chunk returns, as Lua's `tostring` writes it.
    static std::string Answer(const std::string& chunk) {
        // The chunk becomes a function body, so it may have locals and several statements. It must
        // return a value, because Lua's `tostring` raises an error when it gets none; of several
        // it uses the first.
        Run("answer = tostring((function() " + chunk + " end)())");
        lua_State* L = LuaManager::luaEnv().L();
        lua_getglobal(L, "answer");
        // Copied before the pop, since Lua owns the characters and may free them once the value is
        // off the stack.
        std::string answer = lua_tostring(L, -1);
        lua_pop(L, 1);
        return answer;
    }
    static bool Global(const char* name) {
        lua_State* L = LuaManager::luaEnv().L();
        lua_getglobal(L, name);
        // Unset, nil and false all read as false, so a test sees true only if the script really
        // set the name.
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
    // The script calls OpenBundlePage, and this cast confirms that the page was put into a
    // UI_Luaview, whose body then holds the template's root.
    const auto* view = dynamic_cast<UI_Luaview*>(UIManager::Instance()->ActiveView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->txtTitle->text, "活动");
    const Node* page = view->body->Find("Banner");
    ASSERT_TRUE(page);
    // 4 by 4 is the size of the dot in "shared", not the 300 by 200 of the node that shows it.
    EXPECT_EQ(page->Get<Image>()->sprite->Size(), Vec2(4, 4)) << "the picture came from the dependency";

    // Longer than the tween's 0.5 seconds, so its OnComplete has run.
    Wait(0.6);
    EXPECT_TRUE(Global("tweened"));
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back().first, "Zenet2Platform_Alert");

    // A script error reaches the C++ caller as an exception and is written to the log as well.
    EXPECT_THROW(Run("error('on purpose')"), lua::LuaError);
    EXPECT_EQ(log.Take("on purpose"), 1);
    Step();
    EXPECT_TRUE(UIManager::Instance()->ActiveView()) << "the app goes on";
}

TEST_F(Scripting, ScriptsReachTheEngineKinds) {
    // The lamp carries one object of each kind that the cases ask for. It stands at z = 3, so the
    // ray from z = -5 along +z meets its collider, while the ray along +y passes it by and gives
    // nil.
    LuaManager::SetGlobal("lamp", &Spawn(R"(<Node name="lamp" position="0 0 3">
            <Material name="glass" color="#ff0000"/>
            <Light intensity="2"/><MeshRenderer material="glass"/><BoxCollider size="2"/>
            <LineRenderer name="cord"/>
          </Node>)"));
    Step();
    Write("notes/hello.txt", "hi");
    // Some results depend on a rule. Lerp clamps its factor, so 2 acts as 1 and gives the end
    // point. Ray.New normalizes the direction, so GetPoint(2) on (0, 0, 5) is (0, 0, 2) and not
    // (0, 0, 10). "25" is the layer count 2 followed by the second layer, 5. Asking for Collider
    // or MeshRenderer also finds the derived BoxCollider and LineRenderer. Missing text is nil
    // rather than an error.
    const std::pair<const char*, const char*> cases[] = {
        {"return Vector2.New(1, 2) + Vector2.New(3, 4)", "(4, 6)"},
        {"return -Vector3.New(1, 2, 3) * 2", "(-2, -4, -6)"},
        {"return Vector3.Dot(Vector3.New(1, 0, 0), Vector3.Cross(Vector3.New(0, 1, 0), Vector3.New(0, 0, "
         "1)))",
         "1.0"},
        {"return Vector2.New(3, 4).magnitude .. ' ' .. Vector2.New(0, 2).normalized.y", "5.0 1.0"},
        {"return Vector3.Lerp(Vector3.New(0, 0, 0), Vector3.New(4, 0, 0), 2)", "(4, 0, 0)"},
        {"local b = Bounds.New(Vector2.New(0, 0), Vector2.New(4, 2)) return tostring(b.center) .. "
         "tostring(b:Contains(Vector2.New(1, 1))) .. tostring(b:Intersects(Bounds.New(Vector2.New(5, 0), "
         "Vector2.New(6, 1))))",
         "(2, 1)truefalse"},
        {"return Ray.New(Vector3.New(0, 0, 0), Vector3.New(0, 0, 5)):GetPoint(2)", "(0, 0, 2)"},
        {"return Physics.Raycast(Ray.New(Vector3.New(0, 0, -5), Vector3.New(0, 0, 1))).gameObject.name",
         "lamp"},
        {"return Physics.Raycast(Ray.New(Vector3.New(0, 0, -5), Vector3.New(0, 1, 0)))", "nil"},
        {"return Mathf.Lerp(0, 10, 0.25) .. ' ' .. Mathf.InverseLerp(0, 10, 5) .. ' ' .. Mathf.Clamp(5, 0, "
         "2)",
         "2.5 0.5 2.0"},
        {"local light = lamp:GetComponent('Light') light.intensity = light.intensity + 1 return "
         "light.intensity",
         "3.0"},
        {"local r = lamp:GetComponent('MeshRenderer') r.sharedMaterial.color = Color.New(0, 1, 0) "
         "return lamp:Find('glass'):GetComponent('Material').color.g",
         "1.0"},
        {"local c = lamp:GetComponent('Collider') c.onlyLayers = {3, 5} return #c.onlyLayers .. "
         "c.onlyLayers[2]",
         "25"},
        {"local line = lamp:Find('cord'):GetComponent('MeshRenderer') line.points = {Vector3.New(0, 0, 0), "
         "Vector3.New(0, 1, 0)} return tostring(line) .. #line.points",
         "LineRenderer2"},
        {"local text = Resources.LoadText('notes/hello.txt') return text.name .. ' ' .. text.text",
         "hello.txt hi"},
        {"return Resources.LoadText('notes/missing.txt')", "nil"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Answer(chunk), expected) << chunk;
}

TEST_F(Scripting, CoroutinesWaitAndEndWithTheirOwner) {
    Write("notes/hello.txt", "fetched");
    Node& lamp = Spawn(R"(<Node name="lamp"><Light/></Node>)");
    LuaManager::SetGlobal("lamp", &lamp);
    // The coroutine belongs to the light and passes three waits: half a second, a file download,
    // then ten seconds. The second part registers one listener by Listen and one by assignment,
    // and removes the first before the view closes.
    Run(R"(
        light = lamp:GetComponent('Light')
        light:StartCoroutine(function()
            step = 'waiting'
            coroutine.yield(Wait.Seconds(0.5))
            local download = Download.New(')" +
        std::string("file://") + bundles.Path() + R"(/notes/hello.txt')
            coroutine.yield(download:Done())
            step = download.text
            coroutine.yield(10)
            step = 'too late'
        end)
        view = uiManager:OpenView('UI/UI_Luaview', {'t', ''})
        heard = ''
        local twice = function() heard = heard .. 'twice ' end
        view.onCloseViewBefore:Listen(twice)
        view.onCloseViewBefore = function() heard = heard .. 'once' end
        view.onCloseViewBefore:Remove(twice)
        view:Close(false)
    )");
    // StartCoroutine runs up to the first yield within the call, as no frame has passed yet.
    EXPECT_EQ(Answer("return step"), "waiting");
    EXPECT_EQ(Answer("return heard"), "once");
    Wait(0.6);
    EXPECT_EQ(Answer("return step"), "fetched");
    lamp.DestroyNow();
    // Outlasts the ten-second wait, so "too late" would be there if the routine had survived its
    // light.
    Wait(11);
    EXPECT_EQ(Answer("return step"), "fetched") << "the routine ended with its light";
    // Lua still holds the variable, but the object behind it is gone, so using it raises an error
    // instead of touching freed memory.
    EXPECT_THROW(Run("light.intensity = 0"), lua::LuaError);
    EXPECT_EQ(log.Take("destroyed Light"), 1);
}

TEST_F(Scripting, AFunctionGivenFromACoroutineRunsAfterTheCoroutineIsGone) {
    // The listener is created on the coroutine's own Lua thread, which nothing refers to once the
    // wrapped call ends, and the collector may free it. A callback that kept that thread's state
    // would run on freed memory when the view closes, so it has to be tied to a state that lives
    // on.
    Run(R"(
        view = uiManager:OpenView('UI/UI_Luaview', {'t', ''})
        coroutine.wrap(function() view.onCloseViewBefore = function() closed = true end end)()
        collectgarbage()
        collectgarbage()
        view:Close(false)
    )");
    EXPECT_TRUE(Global("closed"));
}

TEST_F(Scripting, AScriptThatAsksForTooMuchMemoryGetsAnErrorAndTheAppGoesOn) {
    // 1 << 30 asks for a string of 1 GiB. `pcall` turns the refusal into a value, and `ok or
    // problem` then gives the message, because `ok` is false.
    EXPECT_EQ(Answer("local ok, problem = pcall(string.rep, 'x', 1 << 30) return ok or problem"),
              "not enough memory");
    EXPECT_EQ(Answer("return #string.rep('x', 1 << 20)"), "1048576") << "what scripts use still fits";
}

TEST_F(Scripting, ADestroyedObjectIsALuaErrorAndNullToIsNull) {
    Run("view = uiManager:OpenView('UI/UI_Luaview', {'t', ''})");
    UIManager::Instance()->ActiveView()->node().DestroyNow();
    // IsNull is the question a script may still put to a destroyed object; the call to Close on
    // the next line raises an error.
    Run("assert(view:IsNull())");
    EXPECT_THROW(Run("view:Close(false)"), lua::LuaError);
    EXPECT_EQ(log.Take("destroyed UI_Luaview"), 1);
}

TEST_F(Scripting, ModulesComeFromThePackageAsSourceOnly) {
    // A path leading out of the script folder, an unknown module, a precompiled chunk and a file
    // read by absolute path: each has to end in an error.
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
    // Only the hd variant gets a file. The page depends on the sd one by name, so it loads only if
    // the dependency is switched to hd.
    Write("art.hd.zenet3d", pack::WriteBundle({}));
    Write("StreamingAssets",
          pack::WriteManifestBundle({.bundles = {{.name = "page.zenet3d", .dependencies = {"art.sd.zenet3d"}},
                                                 {.name = "art.sd.zenet3d", .variant = "sd"},
                                                 {.name = "art.hd.zenet3d", .variant = "hd"}}}));
    ResourceManager& resources = *ResourceManager::Instance();
    // With no wanted variant, or one that no bundle has, the dependency keeps its written name.
    for (const std::vector<std::string>& unwanted : {std::vector<std::string>{}, {"xx"}}) {
        resources.m_Variants = unwanted;
        resources.Initialize();
        EXPECT_THROW(resources.LoadAssetBundle("page"), AssetError) << "only the missing sd stands";
    }
    // The order is a ranking: both variants are wanted and both are in the manifest, but hd comes
    // first and is chosen.
    resources.m_Variants = {"hd", "sd"};
    resources.Initialize();
    EXPECT_TRUE(resources.LoadAssetBundle("page"));
}

TEST_F(Scripting, BundlesLoadOnceWithTheirDependenciesAndCyclesEnd) {
    Write("a.zenet3d", pack::WriteBundle({}));
    Write("b.zenet3d", pack::WriteBundle({}));
    // The two bundles depend on each other, so a loader that followed dependencies without noting
    // those already begun would never end.
    Write("StreamingAssets",
          pack::WriteManifestBundle({.bundles = {{.name = "a.zenet3d", .dependencies = {"b.zenet3d"}},
                                                 {.name = "b.zenet3d", .dependencies = {"a.zenet3d"}}}}));
    ResourceManager& resources = *ResourceManager::Instance();
    resources.Initialize();
    const auto a = resources.LoadAssetBundle("a.zenet3d");
    // The bundle name is accepted in upper case and without its suffix, and an asset that the
    // bundle lacks gives null rather than an exception.
    EXPECT_EQ(resources.LoadAsset("A", "none"), nullptr);
    EXPECT_EQ(resources.LoadAssetBundle("a"), a) << "loaded once, by either name";
    EXPECT_TRUE(resources.LoadAssetBundle("b.zenet3d"));

    // Begins with the signature of a ZIP entry but has no archive behind it, so checking the first
    // bytes alone would not reject it.
    Write("broken.zenet3d", "PK\x03\x04 not really");
    EXPECT_THROW(resources.LoadAssetBundle("broken"), AssetError);
    // A name that steps out of the bundle folder is an error.
    EXPECT_THROW(resources.LoadAssetBundle("../page"), AssetError);
}

TEST_F(Scripting, ADownloadedBundleBuildsBodiesButNoBehaviour) {
    const auto bytes = pack::WriteBundle({{"templates/Doll0.xml", R"(<LuaStringBehaviour name="Doll0"/>)"}});
    // The trust level given here decides what the content may do: opening and looking up names
    // work, but a template with a script behaviour is refused when it is loaded.
    const auto doll = Bundle::Open(bytes, "doll", Bundle::Trust::Downloaded);
    EXPECT_TRUE(doll->Contains("Doll0.prefab"));
    EXPECT_THROW(doll->LoadTemplate("Doll0.prefab"), AssetError);
    auto scrambled = bytes;
    // Scrambling twice with the same number restores the bytes, as the last check shows. In
    // between, a bundle opened as downloaded is rejected, so the scrambled form is not accepted
    // from that source.
    pack::Scramble(scrambled, 90);
    EXPECT_THROW(Bundle::Open(scrambled, "doll", Bundle::Trust::Downloaded), AssetError);
    pack::Scramble(scrambled, 90);
    EXPECT_EQ(scrambled, bytes);
}

TEST_F(Scripting, ViewScriptsKeepTheirOwnGlobalsAndSeeNoneOfTheMainOnes) {
    // Each script reports through its own source text, which scripts may write. The first reports on its
    // first frame, after the second has set the same name.
    Node& two = Spawn(R"xml(<Node name="two">
               <LuaStringBehaviour luaScript="name = 'first'; function start()
                 self.luaScript = name .. ' sees ' .. tostring(uiRoot) .. ' ' .. tostring(uiManager) end"/>
               <LuaStringBehaviour luaScript="name = 'second'; self.luaScript = name .. ' reads ' .. type(string)"/>
             </Node>)xml");
    Step();
    const auto scripts = two.GetAllInChildren<DuviVedav::LuaStringBehaviour>();
    ASSERT_EQ(scripts.size(), 2u);
    // `name` still reads "first" although the second script has assigned it in the meantime. The
    // two nils show that the globals of the main environment do not reach this one.
    EXPECT_EQ(scripts[0]->luaScript, "first sees nil nil");
    EXPECT_EQ(scripts[1]->luaScript, "second reads table") << "unset names fall back to the shared globals";
    // Looks in the shared globals, where a script's plain assignment would have landed without a
    // table of its own.
    lua_State* L = DuviVedav::LuaStringBehaviour::luaEnv().L();
    lua_getglobal(L, "name");
    EXPECT_TRUE(lua_isnil(L, -1)) << "each wrote into its own table";
    lua_pop(L, 1);
    EXPECT_EQ(log.Take("LuaException"), 0);
}

/// Ways out of a script's environment, each a Lua expression that would yield the way when it were open.
struct WayOut {
    const char* name;
    // Must stand after `return`, so it is an expression and not a statement. It may raise an
    // error, which counts as closed.
    const char* expression;
};
// The same library is tried by several roads, since removing a global leaves the copies in
// `package.loaded` and behind `require`. Where names are joined by `or`, a single one that exists
// is enough to fail. The last entry allows a metatable query to give something, as long as it is
// not the table itself.
constexpr WayOut kWaysOut[] = {
    {"the global io", "io"},
    {"io by require", "require 'io'"},
    {"io among the loaded modules", "package.loaded.io"},
    {"a program through the loaded os", "package.loaded.os.execute"},
    {"a program through os by require", "require('os').execute"},
    {"the global debug", "debug"},
    {"debug by require", "require 'debug'"},
    {"debug among the loaded modules", "package.loaded.debug"},
    {"the registry through debug", "debug.getregistry()"},
    {"compiled chunks through string", "string.dump"},
    {"compiled chunks through a string's methods", "('').dump"},
    {"a program through os", "os.execute"},
    {"the environment", "os.getenv"},
    {"a file through os", "os.remove or os.rename or os.tmpname"},
    {"a native library", "package.loadlib"},
    {"a file probe", "package.searchpath"},
    {"an app value's metatable", "type(getmetatable(Vector3.New(0, 0, 0))) == 'table'"},
};

/// Whether the expression yields something in the environment, rather than nil, false or an error.
bool Reaches(lua::LuaState& state, const std::string& expression) {
    // `pcall` keeps an error in the expression from ending the run, and `not not` reduces the
    // value to true or false. `reached` is assigned on each call, so no earlier result can show
    // through.
    state.Run(
        "local ok, value = pcall(function() return " + expression + " end) reached = ok and not not value",
        "way out");
    lua_getglobal(state.L(), "reached");
    const bool reached = lua_toboolean(state.L(), -1);
    lua_pop(state.L(), 1);
    return reached;
}

TEST_F(Scripting, AScriptReachesNoFileProgramOrNativeLibrary) {
    // Both environments go through the whole list, as each is a Lua state of its own and closing a
    // way in one does nothing for the other.
    const std::pair<const char*, lua::LuaState*> environments[] = {
        {"main", &LuaManager::luaEnv()}, {"view scripts", &DuviVedav::LuaStringBehaviour::luaEnv()}};
    for (const auto& [environment, state] : environments) {
        for (const WayOut& way : kWaysOut) {
            EXPECT_FALSE(Reaches(*state, way.expression))
                << way.name << ", in the " << environment << " environment";
        }
        // Nor does the state itself keep the file library where a way into its registry would find it.
        lua_State* L = state->L();
        // `package.loaded` is this same registry table, read here from C++ so that the check does
        // not depend on what the scripts can see.
        lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
        for (const char* library : {LUA_IOLIBNAME, LUA_DBLIBNAME}) {
            // Pushes one value each time, so the pop that follows keeps the table at index -1 for
            // the next library.
            EXPECT_EQ(lua_getfield(L, -1, library), LUA_TNIL)
                << library << " in the " << environment << " registry";
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        // The standard io library registers this metatable when it is opened, so finding nil shows
        // that no file handle type is left in the state.
        EXPECT_EQ(luaL_getmetatable(L, LUA_FILEHANDLE), LUA_TNIL)
            << "files in the " << environment << " registry";
        lua_pop(L, 1);

        // What scripts use stays.
        EXPECT_TRUE(
            Reaches(*state,
                    "type(os.time()) == 'number' and os.date('%Y') and os.clock() and string.format('%d', 1) "
                    "and table.concat({}) and math.floor(1.5) and coroutine.wrap and utf8.char(22909)"))
            << environment;
    }
}

TEST_F(Scripting, AViewOpenedWithLuaTextCarriesItAloneAndRunsIt) {
    const auto scriptOf = [](UIViewBase* view) {
        return view->Get<DuviVedav::LuaStringBehaviour>()->luaScript;
    };
    // The text is handed to the view's LuaStringBehaviour and runs by the next frame. Its error is
    // logged and the view still stands.
    UIViewBase* scripted = UIManager::Instance()->OpenView("Test/ScriptedView", {}, "error('ran')");
    Step();
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scriptOf(scripted), "error('ran')");
    EXPECT_EQ(log.Take("ran"), 1);
    // Opening the same view again without text gives an empty script, so the first text went to
    // that one view and not into the template.
    EXPECT_EQ(scriptOf(UIManager::Instance()->OpenView("Test/ScriptedView")), "");
}

}  // namespace
}  // namespace morvelle
