#include <map>

#include "engine/core/describe.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "host/call_manager.h"
#include "host/recv_manager.h"
#include "host/screen_shot_manager.h"
#include "scripting/bundles/resource_manager.h"
#include "scripting/lua_manager.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

/// One of the scene's managers, and whether it still answers once it has been destroyed and once the app
/// quits. The root and the host's callbacks stay within reach of what is torn down with them.
struct ManagerCase : NamedCase {
    bool (*answers)();
    Node* (*node)();
    bool answersAfterDestruction = false;
    bool answersAfterQuit = false;
};

template <class T>
ManagerCase Manager(const char* name, bool afterDestruction = false, bool afterQuit = false) {
    return {name, [] { return static_cast<bool>(T::Instance()); }, [] { return &T::Instance()->node(); },
            afterDestruction, afterQuit};
}

const std::vector<ManagerCase>& AllManagers() {
    static const std::vector<ManagerCase> managers{
        Manager<GameManager>("GameManager"),
        Manager<DollServiceManager>("DollServiceManager"),
        Manager<UIRoot>("UIRoot", true),
        Manager<UIManager>("UIManager"),
        Manager<CallManager>("CallManager"),
        Manager<RecvManager>("RecvManager", false, true),
        Manager<ScreenShotManager>("ScreenShotManager"),
        Manager<NetworkAssetsManager>("NetworkAssetsManager"),
        Manager<DuviVedav::LuaManager>("LuaManager"),
        Manager<DuviVedav::ResourceManager>("ResourceManager"),
    };
    return managers;
}

/// Asks every manager for its instance while the app is torn down, after the quit has been announced.
class QuitProbe : public Component {
    COMPONENT(QuitProbe, Component)
public:
    static inline std::map<std::string, bool> answered;

protected:
    void OnDestroy() override {
        for (const ManagerCase& manager : AllManagers()) answered[manager.name] = manager.answers();
    }
};
DESCRIBE(QuitProbe)

class Managers : public AppTest, public testing::WithParamInterface<ManagerCase> {};

TEST_P(Managers, AreNotMadeAgainOnceDestroyed) {
    const ManagerCase& manager = GetParam();
    manager.node()->DestroyNow();
    EXPECT_EQ(manager.answers(), manager.answersAfterDestruction);
}

TEST_P(Managers, AreNotMadeAgainOnceTheAppQuits) {
    const ManagerCase& manager = GetParam();
    QuitProbe::answered.clear();
    // The last of the scene's nodes is torn down first, while every manager still stands.
    app->Engine().Scene().AddChild("probe").Add<QuitProbe>();
    Restart();
    ASSERT_TRUE(QuitProbe::answered.contains(manager.name));
    EXPECT_EQ(QuitProbe::answered[manager.name], manager.answersAfterQuit);
}

INSTANTIATE_TEST_SUITE_P(OfTheScene, Managers, testing::ValuesIn(AllManagers()), ByName());

}  // namespace
}  // namespace morvelle
