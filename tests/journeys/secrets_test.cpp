// No password or token is ever written down in the clear: neither in the log, with the bodies that the
// logging versions write, nor in the data folder.

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "frame/stored_records.h"
#include "frame/tuple.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/settings/ui_setting.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr const char* kNumber = "13900000000";
constexpr int kMachine = 1;

class Secrets : public LoginTest {
protected:
    void SetUp() override {
        // Only this version logs the bodies of requests and answers.
        appVersion = "0.8.788";
        Restart();
        DeclineTheUpdate();
    }

    /// The sandbox offers the build's version, which is newer than the logging one.
    void DeclineTheUpdate() {
        Run("until 发现新版本");
        Run("answer -2");
    }

    /// The signed-in account's password and token, as text and as a JSON string holds them.
    void Remember() {
        ASSERT_TRUE(DollServiceManager::Instance()->loginResponse);
        for (const std::string& secret :
             {LocalUserInfo::Load().password, DollServiceManager::Instance()->loginResponse->token}) {
            // A short one would turn up by chance.
            ASSERT_GE(secret.size(), 6u);
            const std::string quoted = nlohmann::json(secret).dump();
            secrets.push_back(secret);
            secrets.push_back(quoted.substr(1, quoted.size() - 2));
        }
    }

    void Await(const std::function<void(std::function<void()>)>& start) {
        bool done = false;
        start([&] { done = true; });
        for (int frame = 0; frame < 300 && !done; ++frame) Wait(1 / 60.0);
        ASSERT_TRUE(done);
    }

    void Play() {
        DollServiceManager& server = *DollServiceManager::Instance();
        const int price = Machine(kMachine).needCoins;
        std::int64_t catchId = 0;
        Await([&](auto done) {
            server.DoConsumeGold(kMachine, 0, price,
                                 Callback<std::int64_t, bool>::Unowned([&, done](std::int64_t id, bool) {
                                     catchId = id;
                                     done();
                                 }));
        });
        Await([&](auto done) {
            server.DoCatch(kMachine, catchId, 1, Callback<int>::Unowned([done](int) { done(); }));
        });
    }

    void Buy() {
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(1)));
        Run("until 130");
        Wait(1);
        Run("tap 130");
        Run("until 确认支付");
        Wait(0.5);
        Run("tap pay");
        Wait(0.5);
        Run("answer -1");
        Run("until 充值成功");
        Run("answer -1");
        // Off the pay sheet and the store, back to the lobby.
        Run("back");
        Wait(1);
        Run("back");
        Wait(1);
    }

    void ExpectNoSecretIn(std::string_view text, const std::string& where) {
        for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), text.npos) << where;
    }

    std::vector<std::string> secrets;
};

TEST_F(Secrets, StayOutOfTheLogAndTheDataFolder) {
    Run("until 同意并继续");
    Run("tap 同意并继续");
    Run("tap 游客登录");
    ExpectLobby();
    Remember();
    Play();
    Buy();

    ASSERT_TRUE(UIManager::Instance()->OpenView(UI_Setting::VIEW_PATH));
    Wait(1);
    Run("tap 退出登录");
    Run("answer -1");
    Run("until btnLoginMobile");
    // The settings close over the login screen.
    Wait(1);
    Run("tap btnLoginMobile");
    Run("tap inputPhoneNum");
    Run("type " + std::string(kNumber));
    Run("tap btnLM_Send");
    Wait(1);
    Run("tap inputCode");
    Run("type 123456");
    Run("tap btnLM_OK");
    ExpectLobby();
    Remember();
    Play();
    Restart();
    DeclineTheUpdate();
    ExpectLobby();

    // The bodies are there to be scanned.
    EXPECT_GT(std::ranges::count_if(
                  log.lines, [](const auto& line) { return line.find("register 请求:") != line.npos; }),
              0);
    for (const std::string& line : log.lines) ExpectNoSecretIn(line, line);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir.Path())) {
        if (entry.is_regular_file())
            ExpectNoSecretIn(engine::ReadFile(entry.path()).value_or(""), entry.path().filename());
    }
}

}  // namespace
}  // namespace morvelle
