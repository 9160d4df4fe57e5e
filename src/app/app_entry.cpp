#include "app/app_entry.h"

#include "app/build_settings.h"
#include "engine/core/describe.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/call_manager.h"
#include "scripting/bundles/resource_manager.h"
#include "scripting/lua_manager.h"
#include "server/doll_service.h"

namespace morvelle {
namespace {

bool IsLoggingVersion(const std::string& version) {
    return version == "0.8.788" || version == "8.8.788";
}

}  // namespace

DESCRIBE(AppEntry)

void AppEntry::OnCreate() {
    Engine::Get().targetFrameRate = 60;
    Log::SetEnabled(IsLoggingVersion(Engine::Get().config.appVersion));
}

void AppEntry::OnStart() {
    StartRoutine(Start());
}

Routine AppEntry::Start() {
    co_await EndOfFrame();
    // The offline alert goes through the bridge, which binds at the end of this same frame.
    co_await Until([] { return CallManager::Instance()->IsReady(); });

    Use<Analytics>().StartSession(Settings().analyticsId, DollService::Instance()->channel);
    Use<Analytics>().EnableExceptionReports();
    if (!Use<Device>().networkReachable)
        CallManager::Instance()->Alert("提示", "无法连接网络。", "确定", Callback<int>::Unowned([] {}));
    try {
        DuviVedav::LuaManager::Instance()->InitStart();
    } catch (const lua::LuaError&) {
        // Logged; the app starts without what the entry module would have done.
    }
    DuviVedav::ResourceManager::Instance()->Initialize();
    DuviVedav::LuaManager::SetGlobal("uiRoot", UIRoot::Instance());
    DuviVedav::LuaManager::SetGlobal("uiManager", UIManager::Instance());
}

void AppEntry::OnDestroy() {
    Use<Analytics>().StopSession();
}

}  // namespace morvelle
