// Calls whose answer a phone network loses after the server has carried them out. None may be sent again,
// since the server would carry it out twice, and what the player is shown must follow what the server did.
#include <httplib.h>

#include <mutex>
#include <thread>

#include "engine/assets/json.h"
#include "sandbox/sandbox.h"
#include "server/client_test.h"
#include "support/wire_server.h"

namespace morvelle {
namespace {

constexpr int kCoinMachine = 1;
constexpr int kCapsuleMachine = 3;

/// Stands between the app and the sandbox on a connection that it keeps open, as a real service does, and
/// cuts it unanswered once the sandbox has carried out the call that it is told to lose.
class LosingRelay {
public:
    explicit LosingRelay(std::string sandbox) : sandbox_(std::move(sandbox)) {}

    const std::string& Address() const { return server_.Address(); }
    /// The next request for this path, without its slash.
    void LoseNext(const std::string& path) {
        // Only one path is kept, so a second call before the loss replaces the first.
        const std::lock_guard lock(mutex_);
        lost_ = "/" + path;
    }

private:
    // Forwards first and compares with the lost path afterwards, so a lost call has already
    // changed the sandbox's account when its answer is withheld. The empty result is what cuts the
    // connection.
    std::optional<engine::WireServer::Answer> Pass(const engine::WireServer::Request& request) {
        httplib::Client sandbox(sandbox_);
        const auto answer = request.method == "POST"
                                ? sandbox.Post(request.path, request.body, "application/octet-stream")
                                : sandbox.Get(request.path);
        // Locked only after the forward, so a request that the sandbox holds back keeps neither
        // `LoseNext` nor the other requests waiting for this mutex.
        const std::lock_guard lock(mutex_);
        if (request.path == lost_) {
            // One loss for each `LoseNext`. The emptied path matches no request, since paths begin
            // with a slash, so a repeated call would get through and show up in the sandbox's
            // count.
            lost_.clear();
            return std::nullopt;
        }
        // The sandbox itself gave no answer. The app sees a 502 then, which keeps this apart from
        // a deliberate loss.
        if (!answer) return engine::WireServer::Answer{.status = 502};
        return engine::WireServer::Answer{.status = answer->status, .body = answer->body};
    }

    const std::string sandbox_;
    std::mutex mutex_;
    std::string lost_;
    // Declared last because its handler uses the members above: they exist before it can be called
    // and are destroyed after it.
    engine::WireServer server_{[this](const auto& request) { return Pass(request); }};
};

// Signs in a player with known balances through the relay. Balances and request counts are read
// from the sandbox directly, so a lost answer does not hide them.
class LostAnswers : public ClientTest {
protected:
    LostAnswers() {
        UseServer(relay.Address());
        player = sandbox.AddPlayer();
        sandbox.SetBalances(player.userId, {.gold = 1000, .heart = 9000, .diamond = 500});
        manager->Login(player.userId, player.password, ok);
        Step();
        EXPECT_EQ(Heard(), "ok record");
        // Drops what signing in asked of the host, so that a later look sees only the test's own
        // calls.
        HostCalls();
    }

    // Counts what reached the sandbox since the test began, calls with a lost answer included.
    size_t Sent(const std::string& path) const { return sandbox.Requests(path).size(); }

    void ExpectTheServersBalances() {
        const sandbox::Balances kept = sandbox.BalancesOf(player.userId);
        EXPECT_EQ(manager->coin, kept.gold);
        EXPECT_EQ(manager->heart, kept.heart);
        EXPECT_EQ(manager->diamond, kept.diamond);
    }

    // Asks under another path than `receivemail`, so a loss already set for that path stays in
    // place, and drops the words that the list causes. Without a fitting mail it records a failure
    // and returns 0, and the test goes on.
    int AMailWithPrizes() {
        manager->MailList(0, 1000, ok);
        Step();
        Heard();
        for (const auto& mail : manager->mailListItemList)
            if (mail->type != 1 && mail->prize.size() > 2) return mail->id;
        ADD_FAILURE() << "A new player has no mail with prizes";
        return 0;
    }

    // Must stand before the relay, which takes its address on construction.
    sandbox::Sandbox sandbox;
    LosingRelay relay{sandbox.Url()};
    sandbox::Credentials player;
};

TEST_F(LostAnswers, NoCallThatChangesTheAccountIsSentTwiceAndTheBalancesFollowTheServer) {
    const AddrItem home{"王芳", 2, ToJson(Address{"浙江省", "杭州市", "文一路"}), "13800000000"};
    const struct {
        const char* kind;
        // The name in the log line, while `path` is what the relay loses. They can differ by more
        // than case: `Order_WX` is sent as `order`.
        const char* method;
        const char* path;
        std::function<void()> call;
    } cases[] = {
        {"a crane play", "DoConsumeGold", "doconsumegold",
         [this] { manager->DoConsumeGold(kCoinMachine, kPayWithCoins, 20, ok, failed); }},
        {"a capsule draw", "Gacha", "gacha",
         [this] { manager->Gacha(false, 1, kCapsuleMachine, ok, failed); }},
        {"a doll exchanged for coins", "ExchangeDoll", "exchangedoll",
         [this] { manager->ExchangeDoll(sandbox.GiveDoll(player.userId, kCoinMachine), ok, failed); }},
        {"an order", "Order_WX", "order", [this] { manager->Order_WX(CoinPack, ok, failed); }},
        {"a day's check-in", "CheckIn", "checkin", [this] { manager->CheckIn(ok, failed); }},
        {"points exchanged", "UseHeart", "useheart",
         [this] {
             manager->UseHeart(manager->loginResponse->heartExchangeDetail.at(0).id, "item101", ok, failed);
         }},
        {"a mail's prizes collected", "ReceiveMail", "receivemail",
         [this] { manager->ReceiveMail({AMailWithPrizes()}, ok, failed); }},
        {"the address book changed", "UpdateAddrInfo", "updateaddrinfo",
         [this, &home] { manager->UpdateAddrInfo({home}, ok, failed); }},
    };
    for (const auto& [kind, method, path, call] : cases) {
        SCOPED_TRACE(kind);
        // The cases share one player and one sandbox, so this count grows from case to case and
        // only its increase tells anything.
        const size_t balancesAsked = Sent("getuserinfo");
        relay.LoseNext(path);
        call();
        Step(3);

        EXPECT_EQ(Heard(), "failed 9999");
        // A plain 1 is right although counts add up, because no two cases share a path.
        EXPECT_EQ(Sent(path), 1u);
        EXPECT_EQ(log.Take(fmt::format("Network Error: -1, at {}", method)), 1);
        EXPECT_TRUE(HostCalls().empty());
        // One ask follows each lost call, the address book's included.
        EXPECT_EQ(Sent("getuserinfo"), balancesAsked + 1);
        ExpectTheServersBalances();
    }
}

TEST_F(LostAnswers, APlayWithoutOnErrorIsOnlyLoggedAndItsCoinsAreShown) {
    relay.LoseNext("doconsumegold");
    manager->DoConsumeGold(kCoinMachine, kPayWithCoins, 20, ok);
    Step(3);
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(HostCalls().empty());
    EXPECT_EQ(log.Take("Network Error: -1, at DoConsumeGold"), 1);
    // 1000 coins less the 20 of the play. The number shows that the play was carried out;
    // comparing with the sandbox alone would also pass if neither side had taken the coins.
    EXPECT_EQ(manager->coin, 980);
    ExpectTheServersBalances();
}

TEST_F(LostAnswers, CallsLostTogetherShareOneAskForTheBalancesAndOneMore) {
    const size_t balancesAsked = Sent("getuserinfo");
    // Set in the sandbox, since the relay can lose only one path at a time.
    for (const char* path : {"doconsumegold", "checkin", "useheart"})
        sandbox.Inject(path, sandbox::Fault::Lost());
    manager->DoConsumeGold(kCoinMachine, kPayWithCoins, 20, ok, failed);
    manager->CheckIn(ok, failed);
    manager->UseHeart(manager->loginResponse->heartExchangeDetail.at(0).id, "item101", ok, failed);
    Step(4);

    EXPECT_EQ(Heard(), "failed 9999failed 9999failed 9999");
    // The first asks, and the others once more, since the server may have read that ask before them.
    EXPECT_EQ(Sent("getuserinfo"), balancesAsked + 2);
    ExpectTheServersBalances();
}

TEST_F(LostAnswers, TheLeftPlayersAskForTheBalancesNeitherShowsNorHoldsBackTheNextOnes) {
    // Without this a step would wait for the held answer, which comes only once the faults are
    // cleared.
    Use<Http>().WaitOnlyWhile([this] { return sandbox.Held() == 0; });
    // Steps no longer wait for answers while one is held, so real time has to pass between them:
    // 1000 frames of 5 ms give about five seconds. The words are gathered because they may come
    // over several frames.
    const auto stepUntilHeard = [this](const std::string& words) {
        std::string heard;
        for (int frame = 0; frame < 1000 && heard.find(words) == std::string::npos; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
            heard += Heard();
        }
        EXPECT_THAT(heard, HasSubstr(words));
    };
    const size_t balancesAsked = Sent("getuserinfo");
    relay.LoseNext("doconsumegold");
    // Holds the ask that the lost play sets off, so that it is still open when the player leaves.
    sandbox.Inject("getuserinfo", sandbox::Fault::Hold());
    manager->DoConsumeGold(kCoinMachine, kPayWithCoins, 20, ok, failed);
    stepUntilHeard("failed 9999");

    manager->EndSession();
    player = sandbox.AddPlayer();
    // None of these equals a balance of the first player, so that player's late answer would be
    // noticed if it were shown.
    sandbox.SetBalances(player.userId, {.gold = 7, .heart = 8, .diamond = 9});
    manager->Login(player.userId, player.password, ok);
    stepUntilHeard("ok record");
    relay.LoseNext("checkin");
    manager->CheckIn(ok, failed);  // While the left player's ask is still on its way.
    stepUntilHeard("failed 9999");
    sandbox.ClearFaults();
    // While anything is held, steps do not wait for answers, and the four below could be over
    // before the answers came. Gives up after about five seconds.
    for (int waited = 0; waited < 5000 && sandbox.Held() > 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step(4);

    EXPECT_EQ(log.Take("Dropped an answer to an ended session, at GetUserInfo"), 1);
    // One ask for each player: the second went out although the first was still unanswered.
    EXPECT_EQ(Sent("getuserinfo"), balancesAsked + 2);
    ExpectTheServersBalances();
}

TEST_F(LostAnswers, NeitherALostBalanceNorAnEndedSessionAsksForTheBalancesAgain) {
    relay.LoseNext("getuserinfo");
    manager->GetUserInfo(ok, failed);
    Step(3);
    EXPECT_EQ(Heard(), "failed 9999");
    // Signing in sends none, so the 1 is the lost call itself, and its loss sets off no other.
    EXPECT_EQ(Sent("getuserinfo"), 1u);

    relay.LoseNext("checkin");
    manager->CheckIn(ok, failed);
    // Ended before any step, so the loss is noticed without a session: the caller still hears of
    // it, but no balances are asked for.
    manager->EndSession();
    Step(3);
    EXPECT_EQ(Heard(), "failed 9999");
    EXPECT_EQ(Sent("getuserinfo"), 1u);
}

}  // namespace
}  // namespace morvelle
