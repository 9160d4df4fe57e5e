/*
 * Talks to the sandbox over HTTP with bodies that gzip and openssl pack and unpack in a temporary
 * folder. `Call` encodes a JSON request, posts it and decodes the answer, so each exchange crosses
 * the wire format twice without the project's codec. The tests check the presence and the types of
 * the members that a client reads, first for the start configuration and then along a path from
 * registering to browsing. They need a shell with both tools on its path.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/temp_dir.h"
#include "frame/prelude.h"
#include "sandbox/sandbox.h"
#include "server/body_codec.h"

// A client that shares no code with ours: its bodies are written by hand and encoded by gzip and openssl, as
// scripts/make_server_fixtures does, so the sandbox is held to the wire and not to our records.
namespace morvelle::sandbox {
namespace {

using nlohmann::json;
using namespace engine;

// Key and initialization vector are given in hex, 32 digits each for the 16 bytes that AES-128 in
// CBC mode takes. They must match what the sandbox uses, or no body can be read on either side.
constexpr const char* kCipher =
    "-aes-128-cbc -K 6d6f7276656c6c652d73616e64626f78 -iv 73616e64626f782d6d6f7276656c6c65";

class IndependentClient : public testing::Test {
protected:
    // Changes into the temporary folder first, so the commands can use bare file names.
    void Run(const std::string& command) const {
        ASSERT_EQ(std::system(("cd '" + folder.Path() + "' && " + command).c_str()), 0) << command;
    }
    // Compresses before encrypting, because encrypted bytes no longer compress; `Decode` undoes
    // the two in reverse. The `-n` keeps name and time out of the gzip header, so equal requests
    // give equal bytes.
    std::string Encode(const json& request) const {
        WriteFileAtomically(folder.Path() + "/request.json", request.dump());
        Run(fmt::format("gzip -9 -n -c request.json | openssl enc {} >request.bin", kCipher));
        return ReadFile(folder.Path() + "/request.bin").value();
    }
    json Decode(const std::string& body) const {
        WriteFileAtomically(folder.Path() + "/answer.bin", body);
        Run(fmt::format("openssl enc -d {} -in answer.bin | gzip -dc >answer.json", kCipher));
        return json::parse(ReadFile(folder.Path() + "/answer.json").value());
    }
    json Post(const std::string& path, const std::string& body) const {
        const httplib::Result answer =
            httplib::Client(server.Url()).Post("/" + path, body, "application/octet-stream");
        // Refusals by the game's rules also come with status 200 and are told by `errorCode` in
        // the decoded answer, which is why the callers check that separately.
        EXPECT_EQ(answer->status, 200) << path;
        return Decode(answer->body);
    }
    json Call(const std::string& path, const json& request) const { return Post(path, Encode(request)); }

    Sandbox server;
    TempDir folder;
};

TEST_F(IndependentClient, AnswersTheStartConfigurationOfTheFixture) {
    const std::string body = ReadFile(BesideProgram("fixtures/server/startconfig_request.bin")).value();
    // Ties the stored binary to its readable twin through the project's codec, so the bytes posted
    // below are known to hold the request they claim to.
    EXPECT_EQ(BodyCodec("morvelle-sandbox", "sandbox-morvelle").Decode(body),
              ReadFile(BesideProgram("fixtures/server/startconfig_request.json")));

    const json answer = Post("startconfig", body);
    EXPECT_EQ(answer.at("errorCode"), 0);
    const json& config = answer.at("startConfig");
    for (const char* key : {"SharePicURL", "CoverMaskPicURL", "Update", "VersionInfo"})
        EXPECT_TRUE(config.contains(key)) << key;
    for (const char* key : {"CheckNew", "Version", "Address", "Info", "IsForce"})
        EXPECT_TRUE(config.at("Update").at("LatestAndroidInfo").contains(key)) << key;
    // Looks at the first version entry alone; it must carry every switch listed here.
    for (const char* key : {"Version", "OpenToVisitors", "OpenToPhone", "EnableNotification",
                            "EnableEmptyApplyGoods", "EnableDollBackground", "SuperFetchCode"})
        EXPECT_TRUE(config.at("VersionInfo").at(0).contains(key)) << key;
    for (const json& setting : answer.at("setting")) EXPECT_TRUE(setting.at("val").is_string());
}

TEST_F(IndependentClient, SignsUpSignsInAndBrowses) {
    const json guest = {
        {"userName", ""}, {"headImg", ""}, {"sex", 1}, {"third_type", 0}, {"third_param", ""}};
    const json account = Call("register", guest);
    ASSERT_EQ(account.at("errorCode"), 0);
    // The password is the one the server made up when registering; a guest never chooses it.
    const json login = {{"userId", account.at("userId")}, {"password", account.at("password")}};
    const json profile = Call("login", login);
    ASSERT_EQ(profile.at("errorCode"), 0);
    for (const char* key :
         {"name", "token", "gold", "heart", "diamond", "payChargeList", "inviteCodeMagicNum", "checkIn",
          "afterTax", "checkInSeq", "checkInDetail", "heartExchangeDetail", "diamondExchangeDetail"})
        EXPECT_TRUE(profile.contains(key)) << key;

    json page = {
        {"userId", account.at("userId")}, {"token", profile.at("token")}, {"page", 0}, {"pageSize", 10}};
    const json dolls = Call("dolllist", page);
    // The page size asked for is 10, so the list must have at least that many machines to fill the
    // first page.
    ASSERT_EQ(dolls.at("list").size(), 10u);
    for (const char* key : {"id", "name", "image", "remain", "needCoins", "machineType", "config"})
        EXPECT_TRUE(dolls.at("list").at(0).contains(key)) << key;
    // `config` travels as JSON text inside a string, not as a nested object, so a client has to
    // parse it a second time.
    EXPECT_TRUE(dolls.at("list").at(0).at("config").is_string());

    // The same request that has just succeeded, with only the token changed, so the refusal can
    // come from nothing else.
    page["token"] = "guessed";
    EXPECT_NE(Call("dolllist", page).at("errorCode"), 0);
    EXPECT_NE(Call("login", {{"userId", account.at("userId")}, {"password", "guessed"}}).at("errorCode"), 0);
}

}  // namespace
}  // namespace morvelle::sandbox
