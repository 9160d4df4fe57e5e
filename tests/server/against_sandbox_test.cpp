// Every call, in an order in which a player could make them, against the sandbox server.
#include "sandbox/sandbox.h"
#include "server/client_test.h"
#include "server/doll_service.h"

namespace morvelle {
namespace {

constexpr int kCoinMachine = 1;
constexpr int kCapsuleMachine = 3;

// Each test begins logged in as a player the sandbox has just registered, so none depends on what
// another spent or changed.
class AgainstSandbox : public ClientTest {
protected:
    // The base constructor has already started the app against the scripted server, and the member
    // `sandbox` is built before this body runs, so its address can be used here. Register's
    // callback passes the new id and password on to Login, which alone reports to `ok`. The first
    // Step answers Register, and the one inside Succeeds answers Login.
    AgainstSandbox() {
        UseServer(sandbox.Url());
        const auto login = [this](std::int64_t userId, const std::string& password) {
            manager->Login(userId, password, ok);
        };
        manager->Register("", "", 1, 0, "", {manager.Get(), login});
        Step();
        Succeeds({});
    }

    /// Waits for the call, which was given `ok`, and returns what that heard.
    std::string Succeeds(HttpHandle) {
        // The handle goes unused: building the argument has already made the call. "ok 14" comes
        // back as "14", while a bare "ok" has only two characters, so the cut is limited to its
        // length; substr(3) would throw.
        Step();
        const std::string heard = Heard();
        EXPECT_THAT(heard, testing::StartsWith("ok")) << (log.lines.empty() ? "" : log.lines.back());
        return heard.substr(std::min<size_t>(3, heard.size()));
    }

    // Posts straight to the sandbox and past the manager, so the client learns of the payment only
    // through a later call. The type stays WX even for the Apple order in Paying. The answer is
    // not checked here.
    void Pay(int orderId) {
        Use<Http>().Send({.url = sandbox.Url() + "/sandbox/pay",
                          .body = fmt::format(R"({{"type":"WX","payInfo":"{}"}})", orderId)},
                         {});
        Step();
    }

    sandbox::Sandbox sandbox;
};

TEST_F(AgainstSandbox, Account) {
    Succeeds(manager->StartConfig(ok));
    const std::string message = Succeeds(manager->SendSmsCode("13800000000", ok));
    // Binding needs both the message id that SendSmsCode handed on and the code itself. IsRegister
    // then finds the account under "qx_phone" plus the number; its result is the id, a blank and
    // the password, and stoll stops at the blank.
    Succeeds(manager->BindPhone("13800000000", message, sandbox::kSmsCode, ok));
    EXPECT_EQ(std::stoll(Succeeds(manager->IsRegister({.openid = "qx_phone13800000000"}, ok))),
              manager->loggedUserId);

    // Changes the server's side only; GetUserInfo has to fetch it. One coin makes later gains
    // visible, and the points and diamonds leave room for the exchanges below.
    sandbox.SetBalances(manager->loggedUserId, {.gold = 1, .heart = 9000, .diamond = 900});
    Succeeds(manager->GetUserInfo(ok));
    EXPECT_EQ(manager->heart, 9000);
    const LoginResponse& profile = *manager->loginResponse;
    // An invite code is the inviting player's id plus the magic number from the profile: id 7 and
    // 100000 would give "100007". A second player is added because the code has to be somebody
    // else's.
    const std::int64_t code = sandbox.AddPlayer().userId + profile.inviteCodeMagicNum;
    Succeeds(manager->CheckIn(ok));
    Succeeds(manager->DailyShare(ok));
    Succeeds(manager->UseInviteCode(std::to_string(code), ok));
    Succeeds(manager->ExchangeDiamond(profile.diamondExchangeDetail.at(0).id, ok));
    Succeeds(manager->UseHeart(profile.heartExchangeDetail.at(0).id, "item101", ok));
    EXPECT_GT(manager->coin, 1);
    // The client's total, kept up from the answers, must match what the server holds.
    EXPECT_EQ(manager->coin, sandbox.BalancesOf(manager->loggedUserId).gold);
}

TEST_F(AgainstSandbox, Catalogue) {
    // A list is heard as its size in brackets, so "[5]" is a full page of five and "[0]" an empty
    // list.
    EXPECT_EQ(Succeeds(manager->DollList(0, 5, 0, ok)), "[5]");
    EXPECT_NE(Succeeds(manager->SeriesList(ok)), "[0]");
    // Needs the SeriesList call before it, which fills seriesList; at(0) throws on an empty one.
    EXPECT_NE(Succeeds(manager->SeriesDollList(manager->seriesList.at(0).id, ok)), "[0]");
    EXPECT_NE(Succeeds(manager->Activity(ok)), "[0]");
    EXPECT_NE(Succeeds(manager->ChargePoint(ok)), "[0]");
    EXPECT_NE(Succeeds(manager->Promotion(ok)), "[0]");
    EXPECT_NE(Succeeds(manager->Notice(ok)), "[0]");
    EXPECT_NE(Succeeds(manager->Message(ok)), "[0]");
}

TEST_F(AgainstSandbox, Play) {
    const int coins = manager->coin, diamonds = manager->diamond;
    sandbox.ForceVerdict(true);
    const int stock = std::stoi(Succeeds(manager->EnterDollMachine(kCoinMachine, ok)));
    // The result is the catch id, a blank and a flag; stoll keeps the id, which DoCatch needs to
    // report on this very play.
    const std::int64_t play =
        std::stoll(Succeeds(manager->DoConsumeGold(kCoinMachine, kPayWithCoins, 20, ok)));
    EXPECT_EQ(manager->coin, coins - 20);
    EXPECT_EQ(std::stoi(Succeeds(manager->DoCatch(kCoinMachine, play, CatchStatusCaught, ok))), stock - 1);
    EXPECT_NE(Succeeds(manager->GetDollUsers(kCoinMachine, ok)), "[0]");

    const DateTime begin{0}, end = Time().Calendar().PlusDays(1);
    // Asked before GiveDoll hands out another doll, so the one entry is the play above.
    EXPECT_EQ(Succeeds(manager->CatchHistory(begin, end, {1}, 0, -1, false, ok)), "[1]");
    Succeeds(manager->ExchangeDoll(sandbox.GiveDoll(manager->loggedUserId, kCoinMachine), ok));
    // The play had left coins - 20, so 40 must have come in since: 100 would go to 80 and then to
    // 120.
    EXPECT_EQ(manager->coin, coins + 20);
    Succeeds(manager->ConsumeDiamond(1, ok));
    EXPECT_EQ(Succeeds(manager->Gacha(false, 3, kCapsuleMachine, ok)), "[3]");
    // ConsumeDiamond took one, so a strictly smaller balance shows that Gacha charged as well.
    EXPECT_LT(manager->diamond, diamonds - 1);
    EXPECT_NE(Succeeds(manager->GoldHistory(begin, end, 0, 1000, ok)), "[0]");
    EXPECT_NE(Succeeds(manager->DiamondHistory(begin, end, 0, 1000, ok)), "[0]");
}

TEST_F(AgainstSandbox, Paying) {
    // The quote at the end of the pattern demands a text value; a missing prepayId would be
    // written as null.
    EXPECT_THAT(Succeeds(manager->Order_WX(CoinPack, ok)), HasSubstr(R"("prepayId":")"));
    EXPECT_THAT(Succeeds(manager->Order_Alipay(CoinPack, ok)), HasSubstr(R"("orderString":")"));
    EXPECT_THAT(Succeeds(manager->Order_WXH5(CoinPack, ok)), HasSubstr("redirectUrl"));
    const int meta = std::stoi(Succeeds(manager->Order_Other(CoinPack, "MetaPay", ok)));
    EXPECT_THAT(Succeeds(manager->FillMetaOrder(fmt::format(R"({{"cpOrderId":{}}})", meta), ok)),
                HasSubstr("sign"));

    const int coins = manager->coin;
    const int order = std::stoi(Succeeds(manager->Order_Apple(CoinPack, ok)));
    // The order's state comes before the coin total. With 120 coins this reads "0 120" before
    // payment and "1 180" after it, the pack being worth 60.
    EXPECT_EQ(Succeeds(manager->OrderQuery(order, ok)), fmt::format("0 {}", coins));
    Pay(order);
    Succeeds(manager->VerifyReceiptIAP(order, "receipt", ok));
    EXPECT_EQ(Succeeds(manager->OrderQuery(order, ok)), fmt::format("1 {}", coins + 60));
}

TEST_F(AgainstSandbox, DeliveryAndMail) {
    const std::vector dolls{sandbox.GiveDoll(manager->loggedUserId, 1),
                            sandbox.GiveDoll(manager->loggedUserId, 2)};
    const AddrItem home{"王芳", 2, ToJson(Address{"浙江省", "杭州市", "文一路"}), "13800000000"};
    Succeeds(manager->UpdateAddrInfo({home}, ok));
    Succeeds(manager->GetFreeMailStamps(ok));
    Succeeds(manager->CheckFetchCode(sandbox::kFetchCode, ok));
    // Postage is bought and paid for before DoFetch, which names no free stamp (its 0).
    Pay(std::stoi(Succeeds(manager->Order_WX(PostagePack + 1, ok))));
    Succeeds(manager->DoFetch(dolls, home.contact, home.sex, home.addr, home.phone, 0, "",
                              sandbox::kFetchCode, ok));
    EXPECT_EQ(Succeeds(manager->GetFetchHistory(dolls[0], ok)), "[1]");

    Succeeds(manager->MailList(0, 1000, ok));
    // A copy, because the second MailList refills the manager's list while `gift` and the old size
    // are still in use.
    const Mails mails = manager->mailListItemList;
    const auto gift = std::ranges::find_if(
        mails, [](const auto& mail) { return mail->type != 1 && mail->prize.size() > 2; });
    ASSERT_NE(gift, mails.end());
    Succeeds(manager->ReceiveMail({(*gift)->id}, ok));
    Succeeds(manager->DeleteMail({(*gift)->id}, ok));
    Succeeds(manager->MailList(0, 1000, ok));
    EXPECT_EQ(manager->mailListItemList.size(), mails.size() - 1);
}

}  // namespace
}  // namespace morvelle
