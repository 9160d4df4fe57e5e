// Every call against hand-written bodies: what it sends, what it hands on, and what it changes.
#include <nlohmann/json.hpp>

#include "server/client_test.h"

namespace morvelle {
namespace {

// Signing in first gives the calls the user id and token that Expect looks for, and the balances
// 120, 30 and 45 from which the tests count on.
class CallsTest : public ClientTest {
protected:
    CallsTest() { SignIn(); }

    /// The call just made sent `members` to `path`, its callback heard `result`, and its answer had the calls
    /// to `followUps` sent, in any order.
    void ExpectPlain(const std::string& path, const std::string& members, const std::string& result,
                     const std::vector<std::string>& followUps = {}) {
        // All calls are checked by the same lines, so a failure has to name its path.
        SCOPED_TRACE(path);
        // Follow-up calls go out only once the first answer has been read, so they need a second
        // step to be sent and answered.
        Step(followUps.empty() ? 1 : 2);
        // Take also empties the record, which lets the next check count from zero. The size is
        // asserted before anything is indexed.
        const auto sent = server.Take();
        ASSERT_EQ(sent.size(), 1 + followUps.size());
        EXPECT_EQ(sent[0].path, path);
        auto body = nlohmann::json::parse(sent[0].json);
        // The header holds the current time and cannot be compared with fixed text; it only has to
        // be there. DollServiceTest checks its contents.
        EXPECT_EQ(body.erase("comHeader"), 1u);
        // Compared as parsed JSON: the order of members does not matter, but an extra or missing
        // one fails, and so does 1 in place of "1".
        EXPECT_EQ(body, nlohmann::json::parse("{" + members + "}"));
        // The listener writes a blank before each argument, which is why the expected results
        // begin with one and a callback without arguments gives a bare "ok".
        EXPECT_EQ(Heard(), "ok" + result);
        std::vector<std::string> followed;
        for (size_t i = 1; i < sent.size(); ++i) followed.push_back(sent[i].path);
        EXPECT_THAT(followed, testing::UnorderedElementsAreArray(followUps));
    }

    /// The same for a call that also carries the session.
    void Expect(const std::string& path, const std::string& members, const std::string& result = "",
                const std::vector<std::string>& followUps = {}) {
        // The comma is added only when members follow, since a trailing one would not parse.
        ExpectPlain(path,
                    R"("userId":5000000001,"token":"secret-token")" + (members.empty() ? "" : "," + members),
                    result, followUps);
    }

    /// Coins, points and diamonds.
    std::string Balances() const {
        return fmt::format("{} {} {}", manager->coin, manager->heart, manager->diamond);
    }
};

TEST_F(CallsTest, LoginFillsTheSessionAndLogoutKeepsTheDiamonds) {
    EXPECT_TRUE(manager->loggedIn && manager->isCheckedIn && manager->isShared);
    EXPECT_EQ(Balances(), "120 30 45");
    EXPECT_EQ(manager->addrs.at(1).contact, "李明");
    EXPECT_EQ(DollItem{.needDiamond = 21}.computedNeedDiamond(), 30);

    manager->EndSession();
    EXPECT_EQ(Balances(), "0 0 45");
    // One condition for four things: any flag, response, id or address left over makes it true.
    EXPECT_FALSE(manager->loggedIn || manager->loginResponse || manager->loggedUserId ||
                 manager->addrs.size());

    // Logs in over a running session with an answer that holds just a token. The balances and
    // addresses it leaves out must be reset, not carried over from the earlier player.
    SignIn();
    server.Answer("login", R"({"token":"next"})");
    manager->Login(8, "pw", ok);
    ExpectPlain("login", R"("userId":8,"password":"pw")", " record");
    EXPECT_EQ(Balances(), "0 0 0");
    EXPECT_TRUE(manager->addrs.empty());
}

TEST_F(CallsTest, LoginIsReportedToTheHostOnlyWhereTheChannelWantsIt) {
    // The constructor has already signed in on the default channel c1000, so an empty list means
    // that login reported nothing.
    EXPECT_TRUE(HostCalls().empty());
    Start("1.0.0", "c1004");
    SignIn();
    EXPECT_THAT(HostCalls(), testing::ElementsAre("Zenet2Platform_ReportRoleInfo 5000000001 小熊 & Co"));
}

TEST_F(CallsTest, BeforeSigningIn) {
    // Without a session these calls may carry neither userId nor token, and ExpectPlain would fail
    // on either.
    manager->EndSession();
    manager->StartConfig(ok);
    ExpectPlain("startconfig", "", " record [1]");
    // Only the id that was set is sent; the other is left out rather than written as null.
    // Register below differs, sending its empty headImg as "".
    manager->IsRegister({.openid = "o"}, ok);
    ExpectPlain("isregister", R"("openid":"o")", " 5000000001 pw");
    manager->IsRegister({.samsungToken = "t"}, ok);
    ExpectPlain("isregister", R"("samsungToken":"t")", " 5000000001 pw");
    manager->Register("名", "", 2, 11, "{}", ok);
    ExpectPlain("register", R"("userName":"名","headImg":"","sex":2,"third_type":11,"third_param":"{}")",
                " 5000000002 new-pw");
    manager->SendSmsCode("139", ok);
    ExpectPlain("sendsmscode", R"("mobile":"139")", " m1");
}

// The balances run on from call to call. A value an answer does not bring stays as it was, such as
// the 3 diamonds through check-in, sharing and the invite code.
TEST_F(CallsTest, AccountAndRewards) {
    manager->GetUserInfo(ok);
    Expect("getuserinfo", "");
    EXPECT_EQ(Balances(), "1 2 3");
    manager->BindPhone("139", "m1", "4321", ok);
    // The openid is put together from "qx_phone" and the number, and kept in the profile once the
    // server has agreed.
    Expect("bindphone", R"("openid":"qx_phone139","msg_id":"m1","code":"4321")");
    EXPECT_EQ(manager->loginResponse->wxUnionId, "qx_phone139");
    // The login answer had set this flag already, so it is cleared to let the check below prove
    // that CheckIn sets it.
    manager->isCheckedIn = false;
    manager->CheckIn(ok);
    // A day's reward may hold coupons, which the answer does not count.
    Expect("checkin", "", "", {"getfreemailstamps"});
    EXPECT_EQ(Balances(), "4 5 3");
    EXPECT_EQ(manager->couponList.size(), 1u);
    EXPECT_TRUE(manager->isCheckedIn);
    EXPECT_EQ(manager->loginResponse->checkInSeq, 5);
    manager->DailyShare(ok);
    Expect("dailyshare", "");
    EXPECT_EQ(Balances(), "6 7 3");
    manager->UseInviteCode("100007", ok);
    Expect("useinvitecode", R"("inviteCode":"100007")");
    EXPECT_EQ(Balances(), "8 9 3");
    manager->ExchangeDiamond(2, ok);
    Expect("exchangediamond", R"("exchangeId":2)");
    EXPECT_EQ(Balances(), "12 9 13");

    manager->UseHeart(1, "item102", ok);
    // Looks only at the first request, and only for these two members; the second step leaves time
    // for a call made on its answer.
    Step(2);
    EXPECT_THAT(server.Take().at(0).json, HasSubstr(R"("exchangeId":1,"exchangeItem":"item102")"));
    EXPECT_EQ(Heard(), "ok");
    EXPECT_EQ(Balances(), "10 11 13");
    EXPECT_EQ(manager->couponList.size(), 1u);
}

TEST_F(CallsTest, CatalogueAndHistories) {
    manager->DollList(1, 20, 3, ok);
    Expect("dolllist", R"("page":1,"pageSize":20,"dollId":3)", " [1]");
    manager->SeriesList(ok);
    Expect("serieslist", "", " [1]");
    // Two series with one doll each. The empty answer for series 4 must replace its list and leave
    // that of series 5 alone.
    manager->seriesDollListDict = {{4, {{}}}, {5, {{}}}};
    manager->SeriesDollList(4, ok);
    Expect("seriesdolllist", R"("seriesId":4)", " [0]");
    EXPECT_TRUE(manager->seriesDollListDict.at(4).empty());
    EXPECT_EQ(manager->seriesDollListDict.at(5).size(), 1u);
    manager->ChargePoint(ok);
    Expect("chargepoint", "", " [1]");
    manager->Promotion(ok);
    Expect("promotion", "", " [1]");
    EXPECT_TRUE(manager->seriesList.size() && manager->chargeList.size() &&
                manager->promotionItemList.size());
    manager->Notice(ok);
    Expect("notice", "", " [1]");
    manager->Message(ok);
    Expect("message", "", " [1]");

    const DateTime begin{1506787200000}, end{1709280000000};
    // Times go out as Unix milliseconds, and the page size of -1 is passed on unchanged.
    const std::string range = R"("begin":1506787200000,"end":1709280000000,"page":0,"pageSize":-1)";
    manager->CatchHistory(begin, end, {1, 2}, 0, -1, false, ok);
    Expect("catchhistory", range + R"(,"statusList":[1,2],"showLast":false)", " [1]");
    manager->GoldHistory(begin, end, 0, -1, ok);
    Expect("goldhistory", range, " [1]");
    manager->DiamondHistory(begin, end, 0, -1, ok);
    Expect("diamondhistory", range, " [1]");
}

// Of seven entries null is dropped, so the callback hears 6. Entry 3 goes to the panel list and
// entry 4 to neither list. The rest are sorted by priority as text: 6 has none and comes first,
// "10" comes before "2", and 2 and 5 tie and keep the order of the answer.
TEST_F(CallsTest, ActivitiesAreSplitByTypeAndOrderedAsText) {
    server.Answer("activity",
                  R"({"list":[{"id":1,"priority":"2"},{"id":2,"priority":"10"},{"id":3,"actType":1},
                                          {"id":4,"actType":4},{"id":5,"priority":"10"},null,{"id":6}]})");
    manager->Activity(ok);
    Expect("activity", "", " [6]");
    std::vector<int> ids;
    for (const ActivityItem& item : manager->activityItemList) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector{6, 2, 5, 1}));
    ASSERT_EQ(manager->panelItemList.size(), 1u);
    EXPECT_EQ(manager->panelItemList[0].id, 3);
}

TEST_F(CallsTest, Play) {
    manager->EnterDollMachine(3, ok);
    Expect("enterdollmachine", R"("dollId":3)", " 14");
    // The 15 is the balance the answer reports, not a subtraction: 120 - 19 would be 101. Type 0
    // writes it to the coins, type 1 to the diamonds and type 2 to neither. Each round starts from
    // the balances the one before left.
    for (const auto& [type, balances] : {std::pair{2, "120 30 45"}, {1, "120 30 15"}, {0, "15 30 15"}}) {
        manager->DoConsumeGold(3, type, 19, ok);
        Expect("doconsumegold", fmt::format(R"("dollId":3,"type":{},"num":19)", type), " 6000000001 true");
        EXPECT_EQ(Balances(), balances);
    }
    manager->DoCatch(3, 6000000001, CatchStatusCaughtNotGranted, ok);
    // The test passes no proPoolDistId; the manager adds the 16 itself.
    Expect("docatch", R"("dollId":3,"status":6,"proPoolDistId":16,"catchId":6000000001)", " 17");
    manager->ConsumeDiamond(2, ok);
    Expect("consumediamond", R"("needNum":2)", " 18");
    EXPECT_EQ(manager->diamond, 18);
    manager->Gacha(false, 3, 9, ok);
    Expect("gacha", R"("test":false,"count":3,"gachaId":9)", " [1]");
    manager->GetDollUsers(3, ok);
    // The number of users asked for, 10, is also filled in by the manager.
    Expect("getdollusers", R"("dollId":3,"num":10)", " [1]");
    manager->ExchangeDoll(5, ok);
    Expect("exchangedoll", R"("catchId":5)", " 20");
    EXPECT_EQ(Balances(), "20 30 19");
}

TEST_F(CallsTest, Paying) {
    // Ends at the platform's name, so each check below appends the value its method must send.
    const std::string order = R"("userName":"小熊 & Co","chargeId":1001,"trade_type":"APP","platform":)";
    // One answer with a section for each way to pay; each method hands on only its own, and
    // Order_Apple just the order id. In the WeiXin section the fields left out become null and the
    // number 1 becomes the text "1".
    server.Answer(
        "order",
        R"({"orderId":21,"wxInfo":{"sign":"d","timestamp":1},"alipayInfo":{"orderString":"e"},"zqInfo":{"data":"x"}})");
    manager->Order_WX(1001, ok);
    Expect("order", order + R"("WeiXin","openid":"")",
           R"( 21 {"partnerId":null,"prepayId":null,"nonceStr":null,"timestamp":"1","sign":"d"})");
    manager->Order_Alipay(1001, ok);
    Expect("order", order + R"("Alipay","openid":"")", R"( 21 {"orderString":"e"})");
    manager->Order_WXH5(1001, ok);
    Expect("order", order + R"("DiD5Uve","openid":"")", R"( 21 {"data":"x"})");
    manager->Order_Apple(1001, ok);
    Expect("order", order + R"("ApplePay","openid":"")", " 21");
    // Unlike the methods above, this one sends no openid and hands on the whole record.
    manager->Order_Other(1001, "MidasPay", ok);
    Expect("order", order + R"("MidasPay")", " 21 record");

    manager->OrderQuery(21, ok);
    // The callback hears the order's state and the coin total. As the purchase may have brought
    // stamps, they are fetched anew.
    Expect("orderquery", R"("orderId":21)", " 1 22", {"getfreemailstamps"});
    EXPECT_EQ(Balances(), "22 30 23");
    manager->VerifyReceiptIAP(21, "r", ok);
    Expect("verifyreceiptiap", R"("orderId":21,"receiptData":"r")");
    // The order arrives as JSON text, is read and goes out under other names with its numbers as
    // text: price 600 becomes payAmount "600". The empty cpUid and cpSid are added on the way.
    manager->FillMetaOrder(
        R"({"pName":"n","pCode":"c","pCount":1,"price":600,"voucherId":"v","cpOrderId":"21","pType":2})", ok);
    Expect("fillmetaorder", R"("cpUid":"","cpSid":"","productName":"n","productCode":"c","productCount":"1",
           "payAmount":"600","voucherId":"v","cpOrderId":"21","payType":"2")",
           " {\n  \"sign\": \"s\"\n}");
}

TEST_F(CallsTest, DeliveryAndMail) {
    manager->DoFetch({1, 2}, "c", 1, "a", "p", 0, "r", "f", ok);
    Expect("dofetch", R"("idList":[1,2],"contact":"c","sex":1,"addr":"a","phone":"p","freeMailStampsId":0,
           "comments":"r","fetchCode":"f")",
           " 24");
    manager->CheckFetchCode("f", ok);
    Expect("checkfetchcode", R"("fetchCode":"f")");
    manager->GetFetchHistory(7, ok);
    Expect("getfetchhistory", R"("catchId":7)", " [1]");
    manager->UpdateAddrInfo({{"c", 2, "a", "p"}}, ok);
    Expect("updateaddrinfo", R"("addrList":[{"contact":"c","sex":2,"addr":"a","phone":"p"}])");
    manager->GetFreeMailStamps(ok);
    Expect("getfreemailstamps", "", " [1]");
    manager->MailList(0, 1000, ok);
    Expect("maillist", R"("page":0,"pageSize":1000)", " [1]");
    EXPECT_EQ(manager->mailListItemList.at(0)->title, "a");
    manager->ReceiveMail({1}, ok);
    // The answer does not say what the prizes were.
    Expect("receivemail", R"("mailList":[1])", "", {"getuserinfo", "getfreemailstamps"});
    // The figures that getuserinfo answers with, so the follow-up's answer has been applied and
    // not merely asked for.
    EXPECT_EQ(Balances(), "1 2 3");
    // An empty list is still sent, as [].
    manager->DeleteMail({}, ok);
    Expect("deletemail", R"("mailList":[])");
}

}  // namespace
}  // namespace morvelle
