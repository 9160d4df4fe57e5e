/*
 * Drives the sandbox server over HTTP and checks its rules: accounts, plays, payments, shipping,
 * the calendar, invitations, storage and injected faults. `Call` encodes a request, adds the
 * current player and token and decodes the answer, and the small helpers build on it. The fixture
 * signs a fresh player in before each test; `SignIn` replaces both player and token, so later
 * calls speak for the newest one. The last test needs no server and compares the table of
 * endpoints with the client's list of requests.
 */
#include "sandbox/sandbox.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/json.h"
#include "engine/core/temp_dir.h"
#include "sandbox/endpoints/endpoints.h"
#include "server/body_codec.h"
#include "server/records/every_call.h"

// The requests here are written by hand, so that a slip in the shared records cannot hide on both sides.
namespace morvelle::sandbox {
namespace {

using engine::Json;

const BodyCodec kCodec("morvelle-sandbox", "sandbox-morvelle");
// Serves as the `end` of the history queries, so that no entry is cut off for being too new.
constexpr std::int64_t kFarFuture = 9'000'000'000'000;

class SandboxServer : public testing::Test {
protected:
    void SetUp() override { SignIn(server->AddPlayer()); }

    httplib::Result Post(const std::string& path, const std::string& body) {
        return httplib::Client(server->Url()).Post("/" + path, body, "application/octet-stream");
    }
    // `emplace` leaves a member that is already there alone, so a test may pass its own `userId`
    // or `token` to pose as somebody else; otherwise the signed-in player's are filled in.
    Json Call(const std::string& path, Json request = Json::object()) {
        request.emplace("userId", player.userId);
        request.emplace("token", token);
        return Json::parse(kCodec.Decode(Post(path, kCodec.Encode(request.dump()))->body));
    }
    int Code(const std::string& path, Json request = Json::object()) {
        return Call(path, std::move(request)).at("errorCode");
    }
    // The player is stored before the call, because `Call` takes the `userId` from it. The token
    // of the new session then replaces the old one for all later calls.
    Json SignIn(Credentials credentials) {
        player = std::move(credentials);
        Json profile = Call("login", {{"password", player.password}});
        token = profile.at("token");
        return profile;
    }
    // This route takes plain JSON, not an encoded body, and tells its outcome by the HTTP status.
    int Pay(const std::string& payInfo) {
        return Post("sandbox/pay", Json{{"payInfo", payInfo}}.dump())->status;
    }
    // Orders a pack and at once pays with the payload that the order returned, as the payment kit
    // would.
    void Buy(int pack) {
        ASSERT_EQ(Pay(Call("order", {{"chargeId", pack}, {"platform", "WeiXin"}}).at("wxInfo").dump()), 200);
    }
    Json Play() { return Call("doconsumegold", {{"dollId", 1}, {"num", 20}, {"type", 0}}); }
    // Refers to the play by the `catchId` that paying returned, so a test can report the same play
    // twice or after a restart.
    Json Report(const Json& play, int status) {
        return Call("docatch", {{"dollId", 1}, {"catchId", play.at("catchId")}, {"status", status}});
    }
    Json Stored() {
        return Call("catchhistory", {{"end", kFarFuture}, {"statusList", {1}}, {"pageSize", -1}}).at("list");
    }
    int Gold() { return Call("getuserinfo").at("gold"); }
    // Sets the server's clock to a day of one fixed month, at noon unless told otherwise, so the
    // tests do not depend on the real date.
    void GoToDay(int day, int hour = 12) {
        server->SetNow(engine::DateTime::FromLocal({2030, 3, day, hour}));
    }

    // Optional so that a test can replace the server or take it down while the fixture lives on.
    std::optional<Sandbox> server{std::in_place};
    Credentials player;
    std::string token;
};

TEST_F(SandboxServer, ServesEveryFileItsCatalogueNames) {
    httplib::Client client(server->Url());
    for (const char* path :
         {"/upload/doll_bear.png", "/upload/bear.zenet3d", "/img/heads/01.jpg", "/privacy.html"}) {
        const auto reply = client.Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200) << path;
    }
    // The parent path and the bare catalogue name must not lead to the catalogue, which lies
    // outside the served folders.
    for (const char* path : {"/upload/../catalogue.json", "/upload/none.zenet3d", "/catalogue.json"})
        EXPECT_EQ(client.Get(path)->status, 404) << path;
}

TEST_F(SandboxServer, RefusesStrangersAndGarbage) {
    EXPECT_NE(Code("login", {{"password", "' OR 1 --"}}), 0);
    EXPECT_NE(Code("getuserinfo", {{"token", ""}}), 0);
    // The id of another real player with this player's token: both exist, but they do not belong
    // together.
    EXPECT_NE(Code("getuserinfo", {{"userId", server->AddPlayer().userId}}), 0);
    // Three ways to be unreadable: bytes the codec cannot decode, valid JSON that is not an
    // object, and an object whose `userId` is not a number. Each gets a 400 and not an error code.
    for (const std::string& body : {std::string("x"), kCodec.Encode("[]"), kCodec.Encode(R"({"userId":{}})")})
        EXPECT_EQ(Post("login", body)->status, 400);
    EXPECT_EQ(Post("nothing", "x")->status, 404);
    httplib::Client browser(server->Url());
    EXPECT_EQ(browser.Get("/privacy.html")->status, 200);
    EXPECT_EQ(browser.Get("/../sandbox/privacy.html")->status, 404);
}

// Two ways back into an account: an outside login that registered it, and a phone number bound to
// it. Both must return the account that exists instead of making a second one.
TEST_F(SandboxServer, KnowsAnAccountAgain) {
    const Json unknown = Call("isregister", {{"samsungToken", "t"}});
    EXPECT_EQ(unknown.at("errorCode"), 6);
    const Json made = Call(
        "register", {{"third_type", 10}, {"third_param", Json{{"openid", unknown.at("samsungUid")}}.dump()}});
    EXPECT_EQ(Call("isregister", {{"samsungToken", "t"}}).at("password"), made.at("password"));

    // Asks for a new message on each use, since the `msg_id` has to come from the server; only the
    // code is the test's choice.
    const auto proof = [&](const char* code) {
        return Json{{"openid", "qx_phone13800000000"},
                    {"code", code},
                    {"msg_id", Call("sendsmscode", {{"mobile", "13800000000"}}).at("msg_id")}};
    };
    EXPECT_NE(Code("bindphone", proof("000000")), 0);
    EXPECT_EQ(Code("bindphone", proof(kSmsCode)), 0);
    EXPECT_NE(Code("register", {{"third_type", 12}, {"third_param", proof("000000").dump()}}), 0);
    // Registering with the bound phone yields the id of the signed-in player, so the binding is
    // what was found.
    EXPECT_EQ(Call("register", {{"third_type", 12}, {"third_param", proof(kSmsCode).dump()}}).at("userId"),
              player.userId);
}

TEST_F(SandboxServer, GivesOneDollForAGrantedPlayAlone) {
    const Json first = Play();
    EXPECT_EQ(first.at("canCatch"), true);
    EXPECT_EQ(Report(first, 1).at("remain"), 87);
    // The same play reported again is refused, so one payment cannot yield two dolls.
    EXPECT_NE(Report(first, 1).at("errorCode"), 0);
    server->ForceVerdict(false);
    // This play was paid for but given a losing verdict, so a client claiming a catch is turned
    // down.
    EXPECT_NE(Report(Play(), 1).at("errorCode"), 0);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Call("getdollusers", {{"dollId", 1}, {"num", 10}}).at("list").at(0).at("dollId"), "1");
    // The amount comes as signed text here, as does `dollId` in the line above, while other
    // answers give numbers.
    EXPECT_EQ(Call("goldhistory", {{"end", kFarFuture}}).at("list").at(0).at("delta"), "-20");

    // Two plays have brought 1000 down to 960, so the 1000 here means that the doll was worth 40
    // coins.
    EXPECT_EQ(Call("exchangedoll", {{"catchId", first.at("catchId")}}).at("gold"), 1000);
    EXPECT_NE(Code("exchangedoll", {{"catchId", first.at("catchId")}}), 0);
    // A price other than the machine's 20 is refused; the client does not get to name it.
    EXPECT_NE(Code("doconsumegold", {{"dollId", 1}, {"num", 1}}), 0);
    server->SetBalances(player.userId, {.gold = 19});
    // With 19 coins the play is one short of its price.
    EXPECT_EQ(Play().at("errorCode"), 32);
}

TEST_F(SandboxServer, KeepsPaidCapsulesAndNotTheTrial) {
    // The trial leaves the 500 diamonds untouched. The ten paid capsules then cost 100, and
    // storage holds 10 dolls; 11 would mean that the trial's had been kept.
    EXPECT_EQ(Call("gacha", {{"gachaId", 3}, {"count", 1}, {"test", true}}).at("diamond"), 500);
    EXPECT_EQ(Call("gacha", {{"gachaId", 3}, {"count", 10}}).at("diamond"), 400);
    EXPECT_EQ(Stored().size(), 10u);
    EXPECT_EQ(Code("exchangediamond", {{"exchangeId", 3}}), 71);
}

TEST_F(SandboxServer, SettlesAnOrderOnceWhenItsKitPays) {
    // Each platform gets its payment data under its own member of the order, at times nested, so
    // the second entry is a JSON pointer to it.
    const std::pair<const char*, const char*> kits[] = {
        {"WeiXin", "/wxInfo"},        {"Alipay", "/alipayInfo"},      {"DiD5Uve", "/zqInfo/data/redirectUrl"},
        {"VivoPay", "/vivoInfo"},     {"MeizuPay", "/meizuInfo"},     {"NubiaPay", "/nubiaInfo"},
        {"HuaweiPay", "/huaweiInfo"}, {"SamsungPay", "/samsungInfo"}, {"MetaPay", "/metaInfo"}};
    for (const auto& [platform, member] : kits) {
        SCOPED_TRACE(platform);
        const int before = Gold();
        const Json order = Call("order", {{"chargeId", 1001}, {"platform", platform}});
        const Json query = {{"orderId", order.at("orderId")}, {"receiptData", "receipt"}};
        EXPECT_EQ(Call("orderquery", query).at("status"), 0);
        EXPECT_NE(Code("verifyreceiptiap", query), 0);
        // The kit pays twice with the same data, as a repeated notice would. Both are answered
        // with 200, but the 60 coins below are credited once.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Pay(engine::JsonAsText(order.at(Json::json_pointer(member)))), 200);
        EXPECT_EQ(Call("orderquery", query).at("status"), 1);
        EXPECT_EQ(Code("verifyreceiptiap", query), 0);
        EXPECT_EQ(Gold(), before + 60);
    }
    // An order number that was never given out.
    EXPECT_EQ(Pay(R"({"orderId":5})"), 404);
}

TEST_F(SandboxServer, ShipsForPostageOrACouponAndUndoesARefusedRequest) {
    GoToDay(1);
    const auto doll = [&] { return server->GiveDoll(player.userId, 1); };
    // The two ids, and the coupon or 0 for none, are all that varies; the rest of the form stays
    // the same.
    const auto ship = [&](int first, int second, int coupon) {
        return Code("dofetch", {{"idList", {first, second}},
                                {"contact", "桃"},
                                {"addr", "{}"},
                                {"phone", "1"},
                                {"freeMailStampsId", coupon},
                                {"fetchCode", kFetchCode}});
    };
    const int a = doll(), b = doll();
    EXPECT_NE(ship(a, b, 0), 0);
    Buy(2003);
    // Naming the same doll twice is refused, and the success of the next line shows that the
    // refusal used up neither the postage nor the dolls.
    EXPECT_NE(ship(a, a, 0), 0);
    EXPECT_EQ(ship(a, b, 0), 0);
    EXPECT_EQ(Code("useheart", {{"exchangeId", 3}, {"exchangeItem", "item102"}}), 0);
    const int coupon = Call("getfreemailstamps").at("list").at(0).at("id");
    EXPECT_EQ(ship(doll(), doll(), coupon), 0);
    // The coupon went with the request above. The two dolls made for this line stay in storage,
    // where they are found to have expired further down.
    EXPECT_NE(ship(doll(), doll(), coupon), 0);

    // Asked by one of its two dolls, the history returns the whole request with both.
    const Json found = Call("getfetchhistory", {{"catchId", b}}).at("list");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].at("status"), 2);
    EXPECT_EQ(found[0].at("dollList").size(), 2u);
    GoToDay(17);
    EXPECT_EQ(Call("getfetchhistory").at("list").at(1).at("status"), 3);
    // 1000 plus 40 for each of the two dolls, the same rate as when a player exchanges one. The
    // shipped dolls add nothing.
    EXPECT_EQ(Gold(), 1080) << "the two dolls left in storage have expired";
}

TEST_F(SandboxServer, FollowsTheCalendar) {
    GoToDay(1, 8);
    SignIn(server->AddPlayer());
    Buy(9001);
    for (const int day : {1, 2}) {
        GoToDay(day);
        const Json newest = {{"mailList", {Call("maillist").at("list").at(0).at("id")}}};
        for (const char* path : {"checkin", "dailyshare", "receivemail"}) {
            // Each of the three works once a day; the second try on the same day is refused, and
            // the next day it works again.
            EXPECT_EQ(Code(path, newest), 0) << path;
            EXPECT_NE(Code(path, newest), 0) << path;
        }
    }
    // Day one pays 10 for the first of these and day two 15, so with the fixed sums of both days
    // the total is 1000 + 25 + 40 + 80 = 1145.
    EXPECT_EQ(Gold(), 1000 + (10 + 15) + 2 * 20 + 2 * 40);
    EXPECT_EQ(SignIn(player).at("checkInSeq"), 2);
    GoToDay(4);
    // Two days in a row gave 2. Day 3 passed without a check-in, so on day 4 the count starts
    // over.
    EXPECT_EQ(SignIn(player).at("checkInSeq"), 0);
}

TEST_F(SandboxServer, RewardsBothSidesOfOneInvitation) {
    const Credentials inviter = server->AddPlayer();
    const auto codeOf = [](const Credentials& who) {
        // The code is the id plus a fixed offset: player 7 would hand out 520007.
        return Json{{"inviteCode", std::to_string(who.userId + 520000)}};
    };
    // A player's own code earns nothing. The inviter's code then pays 100 to each side, and a
    // second use is refused.
    EXPECT_NE(Code("useinvitecode", codeOf(player)), 0);
    EXPECT_EQ(Call("useinvitecode", codeOf(inviter)).at("gold"), 1100);
    EXPECT_NE(Code("useinvitecode", codeOf(inviter)), 0);
    EXPECT_EQ(server->BalancesOf(inviter.userId).gold, 1100);
}

TEST_F(SandboxServer, RemembersAcrossARestart) {
    const engine::TempDir folder;
    server.emplace(Options{.dataDir = folder.Path()});
    SignIn(server->AddPlayer());
    const Json play = Play();
    Call("updateaddrinfo", {{"addrList", Json::array({{{"contact", "桃"}}})}});
    // `emplace` destroys the running server before it builds the next, so the two never have the
    // folder open at once. The play, the token and the address must come from what the first one
    // wrote there.
    server.emplace(Options{.dataDir = folder.Path()});
    EXPECT_EQ(Report(play, 1).at("remain"), 87);
    EXPECT_EQ(SignIn(player).at("addrList").at(0).at("contact"), "桃");
    // The folder is a local and goes away at the end of this body, before the fixture's members,
    // so the server that uses it has to go first.
    server.reset();
}

TEST_F(SandboxServer, FailsTheRequestsItIsToldTo) {
    const std::string body = kCodec.Encode("{}");
    // Faults for one path queue up and each is spent on one request, so the checks below must run
    // in this very order.
    for (const Fault& fault : {Fault::HttpStatus(503), Fault::Drop(), Fault::Garbage(), Fault::ServerCode(36),
                               Fault::Patch(R"({"setting":null})")})
        server->Inject("startconfig", fault);
    EXPECT_EQ(Post("startconfig", body)->status, 503);
    // A dropped connection gives a `Result` without a response, which converts to false.
    EXPECT_FALSE(Post("startconfig", body));
    EXPECT_THROW(kCodec.Decode(Post("startconfig", body)->body), CodecError);
    EXPECT_EQ(Code("startconfig"), 36);
    // A null in the patch removes the member, as in a JSON merge patch.
    EXPECT_FALSE(Call("startconfig").contains("setting"));

    // Counts requests from here: the first passes and the second gets the code.
    server->InjectAt(2, Fault::ServerCode(9));
    EXPECT_EQ(Code("notice"), 0);
    EXPECT_EQ(Code("notice"), 9);

    server->Inject("checkin", Fault::Hold());
    // The held call blocks its caller, so it runs on a thread of its own while this one goes on
    // asking.
    auto held = std::async(std::launch::async, [&] { return Code("checkin"); });
    while (server->Requests("checkin").empty()) std::this_thread::yield();
    // The server still answers others while one request is held, and the held check-in has paid
    // nothing yet.
    EXPECT_EQ(Gold(), 1000);
    // Has to come before `get`, which would otherwise wait for an answer that is never let go.
    server->ClearFaults();
    EXPECT_EQ(held.get(), 0);
}

template <class... Request>
std::set<std::string> PathsOf(RecordList<Request...>) {
    // Only the types in the list matter: the pack expands to one path for each request, and the
    // argument itself carries no data.
    return {PathOf<Request>()...};
}

TEST(SandboxEndpoints, AnswerEveryCallOfTheClientAndNoOther) {
    std::set<std::string> handled;
    for (const auto& [path, endpoint] : EveryEndpoint().byPath) handled.insert(path);
    // Comparing whole sets fails both for a call without an endpoint and for an endpoint that no
    // call uses.
    EXPECT_EQ(handled, PathsOf(EveryRequest{}));
}

}  // namespace
}  // namespace morvelle::sandbox
