/*
 * Builds the setting the server tests share: a freshly started app, a recorded host and a scripted
 * server with an answer for each path in the fixtures. Start may be called again within a test; it
 * replaces app, host and manager but keeps the server and its answers.
 */
#include "server/client_test.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/build_settings.h"
#include "engine/assets/json.h"
#include "host/call_manager.h"
#include "server/doll_service.h"

namespace morvelle {
namespace {

std::string Fixture(const std::string& name) {
    return ReadFile(BesideProgram("fixtures/server/" + name)).value();
}

}  // namespace

std::vector<std::string> ClientTest::HostCalls() {
    std::vector<std::string> lines;
    for (const auto& [method, arguments] : std::exchange(host->calls, {}))
        lines.push_back(fmt::format("{} {}", method, fmt::join(arguments, " ")));
    return lines;
}

ClientTest::ClientTest() {
    const Json answers = ParseJson(Fixture("responses.json"));
    for (const auto& [path, answer] : answers.items()) server.Answer(path, DumpJson(answer));
    // Comes after the loop so that this answer replaces any that responses.json has for login.
    server.Answer("login", Fixture("login_response.json"));
    Start();
}

void ClientTest::Start(const std::string& version, const std::string& channel) {
    Restart(version);
    Settings().UseServer(server.Address());
    host.emplace().results["Zenet2Platform_GetChannel"] = channel;
    CallManager::Instance();
    manager = DollServiceManager::Instance();
    // Forgets what start-up asked of the host, leaving HostCalls to the test's own calls.
    host->calls.clear();
}

void ClientTest::UseServer(const std::string& address) {
    Settings().UseServer(address);
    // The service takes up the changed address in Init.
    manager->service->Init();
    Step();
}

void ClientTest::SignIn() {
    Step();  // The host bridge is bound at the end of the first frame.
    manager->Login(5000000001, "secret-password", {});
    Step();
    ASSERT_TRUE(manager->loggedIn);
    // Drops the login request, so a test's first Take starts with its own.
    server.Take();
}

}  // namespace morvelle
