/*
 * Checks what happens between the start of the app and the login screen: the offer of an update,
 * the settings taken over, and the quit when there is no configuration. IsNewerVersion is tried
 * directly on pairs of versions. The other tests change the sandbox's start configuration before
 * the app starts, and then look at the dialogs, the opened addresses and GameManager.
 */
#include "engine/platform/device.h"
#include "frame/game_manager.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/update/start_settings.h"
#include "server/doll_service.h"

namespace morvelle {
namespace {

TEST(VersionOrder, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* published;
        const char* running;
        bool newer;
    };
    // 1.10.0 beats 1.9.5 because 10 is more than 9 as a number, though not as text. With equal
    // leading parts the longer version is newer, as 1.0.0 is against 1.0. A text with a letter,
    // with one part or five, or an empty one never makes an update: "1" against "0.9" gives false.
    for (const Case& c : std::initializer_list<Case>{{"1.10.0", "1.9.5", true},
                                                     {"1.0.0", "1.0.0", false},
                                                     {"1.0.0", "1.0.1", false},
                                                     {"2.0", "1.9.9.9", true},
                                                     {"1.0.0", "1.0", true},
                                                     {"1.x.0", "1.0.0", false},
                                                     {"2.0.0", "", false},
                                                     {"1", "0.9", false},
                                                     {"1.2.3.4.5", "1.0", false}}) {
        EXPECT_EQ(IsNewerVersion(c.published, c.running), c.newer) << c.published << " against " << c.running;
    }
}

class UpdateCheck : public LoginTest {
protected:
    // The channel mark stands twice in the address, so a replacement of the first one alone would
    // be noticed.
    static std::string Update(const std::string& version, bool force) {
        return R"({"startConfig": {"Update": {"LatestAndroidInfo": {"CheckNew": true, "Version": ")" +
               version +
               R"(", "Address": "https://store.example/{channelId}/app?c={channelId}", "Info": "新版本", "IsForce": )" +
               (force ? "true" : "false") + "}}}}";
    }
};

TEST_F(UpdateCheck, GoesStraightToTheLoginScreenWithoutANewerVersion) {
    Run("until 同意并继续");
    EXPECT_EQ(Host().OpenDialog(), nullptr);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Login");
}

TEST_F(UpdateCheck, AnOptionalUpdateMayBePutOff) {
    StartWith(Update("9.0.0", false));
    Run("until 新版本");
    // Answer -2 puts the update off; -1, in the next test, accepts it.
    Run("answer -2");
    Run("until 同意并继续");
    EXPECT_TRUE(Use<Device>().openedUrls.empty());
}

TEST_F(UpdateCheck, AForcedUpdateOpensTheStoreForThisChannel) {
    sandbox.Inject("startconfig", sandbox::Fault::Patch(Update("9.0.0", true)));
    Restart();
    Run("until 新版本");
    Run("answer -1");
    // Even a forced update goes on to the login screen once the store has been opened.
    Run("until 同意并继续");
    ASSERT_EQ(Use<Device>().openedUrls.size(), 1u);
    EXPECT_EQ(Use<Device>().openedUrls[0], "https://store.example/" + DollService::Instance()->channel +
                                               "/app?c=" + DollService::Instance()->channel);
}

TEST_F(UpdateCheck, AppliesTheSettingsAndPassesOverABadOne) {
    StartWith(R"({"setting": [{"id": "autoExchangeDays", "val": " 7 "},
                               {"id": "commonConfig", "val": "{\"floorLooseRate\": 35, \"h5\": \"yes\", \"payWays\": [\"alipay\"]}"}]})");
    Run("until 同意并继续");
    const GameManager& game = *GameManager::Instance();
    // The spaces around the 7 are dropped.
    EXPECT_EQ(game.autoExchangeDays, 7);
    // The setting is a percentage: 35 becomes 0.35.
    EXPECT_FLOAT_EQ(game.floorLooseRate, 0.35f);
    EXPECT_EQ(game.payWays, std::vector<std::string>{"alipay"});
    EXPECT_EQ(game.timesOfPrompt, 0);
    // "yes" is not a JSON boolean, so h5 stays false while the other values of the same object
    // still apply.
    EXPECT_FALSE(game.h5);
}

TEST_F(UpdateCheck, TakesTheFirstCommonConfigAndKeepsThePayWaysThatItLacks) {
    StartWith(R"({"setting": [{"id": "commonConfig", "val": "{\"floorLooseRate\": 25}"},
                               {"id": "commonConfig", "val": "{\"floorLooseRate\": 50, \"payWays\": [\"alipay\"]}"}]})");
    Run("until 同意并继续");
    const GameManager& game = *GameManager::Instance();
    // The first entry's 25 gives 0.25; the second entry's 50 would give 0.5.
    EXPECT_FLOAT_EQ(game.floorLooseRate, 0.25f);
    // The first entry names no pay ways, so the list from before stays. Had the second entry been
    // read, only alipay would be left.
    EXPECT_EQ(game.payWays, (std::vector<std::string>{"wechatpay", "alipay"}));
}

TEST_F(UpdateCheck, QuitsWhenTheConfigurationCannotBeHad) {
    // An error code and an answer whose startConfig is null must end the same way, with the
    // message and then the quit.
    for (const auto& fault :
         {sandbox::Fault::ServerCode(5), sandbox::Fault::Patch(R"({"startConfig": null})")}) {
        sandbox.Inject("startconfig", fault);
        Restart();
        Run("until 无法与服务器建立链接");
        Run("answer -1");
        EXPECT_TRUE(app->Engine().IsQuitRequested());
    }
}

}  // namespace
}  // namespace morvelle
