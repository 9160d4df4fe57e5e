/*
 * Exercises the layer beneath the manager's calls: the header added to requests, the choice of
 * servers and logging by version, and the sending of plain text. Settings and device are changed
 * after Start, and Init is then run again so that the service takes them up.
 */
#include "server/doll_service.h"

#include "app/build_settings.h"
#include "engine/platform/device.h"
#include "server/client_test.h"

namespace morvelle {
namespace {

using DollServiceTest = ClientTest;

TEST_F(DollServiceTest, EveryRequestCarriesTheCommonHeader) {
    Start("1.2.3", "c1004");
    Use<Device>().signatures = {"abc", "another"};
    manager->service->Init();
    const std::int64_t before = Time().Calendar().unixMilliseconds;
    manager->StartConfig({});
    // The call stamps the header at once, before any step, so the time can be read here and
    // expected in the body.
    const std::int64_t now = manager->service->comHeader.localTimestamp;
    EXPECT_GE(now, before);
    Step();
    const auto sent = server.Take().at(0);
    EXPECT_EQ(sent.contentType, "application/octet-stream");
    // Compared as exact text, member order included. Empty fields such as imsi are left out here,
    // while the untyped send below writes them as null.
    EXPECT_EQ(sent.json,
              R"({"comHeader":{"protoVer":"1002","projectId":"c1004","appPackageName":"test.package",)"
              R"("appSignature":"900150983CD24FB0D6963F7D28E17F72",)"
              R"("appName":"Morvelle","appVersionName":"1.2.3","localTimestamp":)" +
                  std::to_string(now) + R"(,"os":"android","cloneId":0}})");
}

TEST_F(DollServiceTest, TheVersionChoosesTheServersAndTheLogging) {
    // Among these versions a leading 0 means the test servers and a final 788 means logging;
    // 0.8.788 has both.
    const struct {
        const char* version;
        std::string pair;
        bool logs;
    } cases[] = {{"0.0.0", "test", false},
                 {"0.8.788", "test", true},
                 {"8.8.788", "live", true},
                 {"1.0.0", "live", false}};
    for (const auto& [version, pair, logs] : cases) {
        Start(version);
        Settings().apiAddress = "live-api";
        Settings().resourceAddress = "live-files";
        Settings().testApiAddress = "test-api";
        Settings().testResourceAddress = "test-files";
        manager->service->Init();
        EXPECT_EQ(manager->service->serverApiAddress, pair + "-api") << version;
        EXPECT_EQ(manager->GetFullPath("a.png"), pair + "-files/upload/a.png") << version;
        EXPECT_EQ(manager->service->logEnabled, logs) << version;
    }
    // Replaces the address Init chose, with no further Init needed.
    manager->service->SetResUrl("cdn");
    EXPECT_EQ(manager->GetFullPath("a.png"), "cdn/upload/a.png");
}

TEST_F(DollServiceTest, BodiesAreLoggedOnlyInLoggingVersionsAndWithoutSecrets) {
    SignIn();
    EXPECT_EQ(log.Take("login "), 0);

    Start("8.8.788");
    SignIn();
    manager->Register("", "", 1, 12, R"({"code":"secret-code"})", {});
    Step();
    // Password, token and code all contain "secret-", so one search covers requests and answers.
    // The two checks after it show that bodies were logged at all.
    EXPECT_EQ(log.Take("secret-"), 0);
    EXPECT_EQ(log.Take(R"(login 请求:{"userId":5000000001,)"), 1);
    EXPECT_EQ(log.Take(R"(login 响应:{"errorCode":0,)"), 1);
}

TEST_F(DollServiceTest, AnUntypedSendPassesTextBothWays) {
    DollService& service = *manager->service;
    server.Answer("Own/Path", "any text");
    service.SendRequest1("Own/Path", R"({"a":1})", ok, failed);
    Step();
    EXPECT_EQ(Heard(), "ok any text");
    EXPECT_THAT(server.Take().at(0).json, testing::AllOf(testing::StartsWith(R"({"a":1,"comHeader":{)"),
                                                         HasSubstr(R"("imsi":null,"imei":null)")));

    service.SendRequest1("missing", "{}", ok, failed);
    Step();
    // The raw HTTP status reaches the callback here, whereas the manager's calls turn it into
    // 9999.
    EXPECT_EQ(Heard(), "failed 404");
    // The text must be a JSON object without a comHeader of its own. Otherwise the call throws at
    // once instead of reporting to `failed`.
    for (const char* request : {"[]", "{", R"({"comHeader":1})"})
        EXPECT_THROW(service.SendRequest1("Own/Path", request, ok, failed), JsonError) << request;
}

}  // namespace
}  // namespace morvelle
