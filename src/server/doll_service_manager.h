#pragma once

#include <map>

#include "engine/assets/texture.h"
#include "engine/platform/http.h"
#include "frame/singleton.h"
#include "server/records/account.h"
#include "server/records/catalogue.h"
#include "server/records/delivery.h"
#include "server/records/history.h"
#include "server/records/mail.h"
#include "server/records/pay.h"
#include "server/records/play.h"
#include "server/records/start_config.h"

namespace morvelle {

class DollService;

/// The server as the screens see it: one method a call, and the signed-in player's state.
///
///     DollServiceManager::Instance()->SeriesList({this, [this](const auto& list) { Show(list); }},
///                                                {this, [this](int code) { ShowRetry(); }});
///
/// A success updates the state and then runs `callback`, which may be `{}`. A failure changes nothing and
/// runs `onError` with the server's code or `networkErrorCode`; without an `onError`, a server's code goes to
/// `HandleErrorCode`. All of that happens in a later frame, whether or not the caller is still there.
/// A call that needs a session fails with `networkErrorCode` if there is none, or if it ends before the
/// answer. A balance that a success changes is announced with "RefreshCoinCount", "RefreshHeartCount" or
/// "RefreshDiamondCount", so that every screen that shows it follows, whoever asked. A call of the session
/// that gets no answer, or none that can be read, is never sent again, since the server may have carried it
/// out: the balances are asked for anew instead, and announced the same way.
class DollServiceManager : public Pattern::Singleton<DollServiceManager> {
    COMPONENT(DollServiceManager, Component)

public:
    using OnError = Callback<int>;
    template <class Item>
    using OnList = Callback<const std::vector<Item>&>;
    /// A user id and its password.
    using OnCredentials = Callback<std::int64_t, const std::string&>;

    static constexpr int notRegisteredErrorCode = 6;
    static constexpr int insufficientCoinErrorCode = 32;
    static constexpr int criticalErrorCode = 36;
    static constexpr int heartExchangeErrorCode[] = {51, 52};
    static constexpr int insufficientDiamondErrorCode = 71;
    static constexpr int networkErrorCode = 9999;

    struct ProvincialDivision {
        std::string AName;
        std::vector<std::string> Citys;
        RECORD(ProvincialDivision, AName, Citys)
    };

    // Before signing in

    HttpHandle StartConfig(
        Callback<const morvelle::StartConfig&, const std::vector<StartConfigSetting>&> callback,
        OnError onError = {});
    /// `onError` also receives the answer's `samsungUid`.
    HttpHandle IsRegister(const IsRegisterRequest& req, OnCredentials callback,
                          Callback<int, const std::string&> onError = {});
    HttpHandle Register(const std::string& userName, const std::string& headImg, int sex, int type,
                        const std::string& thirdParam, OnCredentials callback, OnError onError = {});
    HttpHandle Login(std::int64_t userId, const std::string& password,
                     Callback<const LoginResponse&> callback, OnError onError = {});
    /// Answers with the message's id.
    HttpHandle SendSmsCode(const std::string& mobile, Callback<const std::string&> callback,
                           OnError onError = {});

    // Account and rewards

    HttpHandle GetUserInfo(Callback<> callback, OnError onError = {});
    HttpHandle BindPhone(const std::string& mobile, const std::string& msg_id, const std::string& code,
                         Callback<> callback, OnError onError = {});
    /// Checks in for the day, which the session announces with "CheckedIn" whoever asked.
    HttpHandle CheckIn(Callback<> callback, OnError onError = {});
    /// Claims the day's share reward, which the session takes and announces whoever asked.
    HttpHandle DailyShare(Callback<> callback, OnError onError = {});
    /// Whether a claim is on its way, which a second would only see refused.
    bool IsClaimingDailyShare() const { return dailyShareClaim_.IsPending(); }
    HttpHandle UseInviteCode(const std::string& inviteCode, Callback<> callback, OnError onError = {});
    HttpHandle UseHeart(std::int64_t exchangeId, const std::string& exchangeItem, Callback<> callback,
                        OnError onError = {});
    HttpHandle ExchangeDiamond(int exchangeId, Callback<> callback, OnError onError = {});

    // Catalogue and histories

    HttpHandle DollList(int page, int pageSize, int dollId, OnList<DollItem> callback, OnError onError = {});
    HttpHandle SeriesList(OnList<SeriesItem> callback, OnError onError = {});
    HttpHandle SeriesDollList(int seriesId, OnList<DollItem> callback, OnError onError = {});
    HttpHandle Activity(OnList<ActivityItem> callback, OnError onError = {});
    HttpHandle ChargePoint(OnList<ChargeItem> callback, OnError onError = {});
    HttpHandle Promotion(OnList<PromotionItem> callback, OnError onError = {});
    HttpHandle Notice(OnList<NoticeItem> callback, OnError onError = {});
    HttpHandle Message(OnList<MessageItem> callback, OnError onError = {});
    HttpHandle CatchHistory(DateTime beginTime, DateTime endTime, const std::vector<int>& statusList,
                            int page, int pageSize, bool showLast, Callback<const CaughtDolls&> callback,
                            OnError onError = {});
    HttpHandle GoldHistory(DateTime beginTime, DateTime endTime, int page, int pageSize,
                           OnList<ConsumeHistoryItem> callback, OnError onError = {});
    HttpHandle DiamondHistory(DateTime beginTime, DateTime endTime, int page, int pageSize,
                              OnList<ConsumeHistoryItem> callback, OnError onError = {});

    // Play

    /// Answers with the machine's stock.
    HttpHandle EnterDollMachine(int dollId, Callback<int> callback, OnError onError = {});
    /// Pays for a play. Answers with its catch id and whether it may win.
    HttpHandle DoConsumeGold(int dollId, int type, int num, Callback<std::int64_t, bool> callback,
                             OnError onError = {});
    /// Reports the play last paid for. Answers with the machine's stock.
    HttpHandle DoCatch(int dollId, std::int64_t catchId, int status, Callback<int> callback,
                       OnError onError = {});
    /// Answers with the diamond balance.
    HttpHandle ConsumeDiamond(int needNum, Callback<int> callback, OnError onError = {});
    /// Draws capsules. A draw that gives prizes is announced with "GachaSuccess", since they are stored; so
    /// is one that got no answer, which may have given them all the same.
    HttpHandle Gacha(bool test, int count, int gachaId, OnList<GachaItem> callback, OnError onError = {});
    HttpHandle GetDollUsers(int dollId, OnList<GetDollUsersItem> callback, OnError onError = {});
    /// Answers with the coin balance.
    HttpHandle ExchangeDoll(int catchId, Callback<int> callback, OnError onError = {});

    // Paying. An order answers with its id and what the pay kit needs.

    HttpHandle Order_Other(int chargeId, const std::string& platform,
                           Callback<int, const OrderResponse&> callback, OnError onError = {});
    HttpHandle Order_Apple(int chargeId, Callback<int> callback, OnError onError = {});
    HttpHandle Order_WX(int chargeId, Callback<int, const std::string&> callback, OnError onError = {});
    HttpHandle Order_Alipay(int chargeId, Callback<int, const std::string&> callback, OnError onError = {});
    HttpHandle Order_WXH5(int chargeId, Callback<int, const JsonText&> callback, OnError onError = {});
    /// Answers with the order's status, 0 until it is settled, and the coin balance.
    HttpHandle OrderQuery(int orderId, Callback<int, int> callback, OnError onError = {});
    HttpHandle VerifyReceiptIAP(int orderId, const std::string& receiptData, Callback<> callback,
                                OnError onError = {});
    HttpHandle FillMetaOrder(const std::string& fillInfo, Callback<const std::string&> callback,
                             OnError onError = {});

    // Delivery and mail

    /// Answers with the id of the shipping order.
    HttpHandle DoFetch(const std::vector<int>& idList, const std::string& contact, int sex,
                       const std::string& addr, const std::string& phone, int couponId,
                       const std::string& comments, const std::string& fetchCode, Callback<int> callback,
                       OnError onError = {});
    HttpHandle CheckFetchCode(const std::string& fetchCode, Callback<> callback, OnError onError = {});
    HttpHandle GetFetchHistory(int catchId, OnList<GetFetchHistoryItem> callback, OnError onError = {});
    HttpHandle UpdateAddrInfo(const std::vector<AddrItem>& addrList, Callback<> callback,
                              OnError onError = {});
    HttpHandle GetFreeMailStamps(OnList<GetFreeMailStampsItem> callback, OnError onError = {});
    HttpHandle MailList(int page, int pageSize, Callback<const Mails&> callback, OnError onError = {});
    HttpHandle ReceiveMail(const std::vector<int>& mailList, Callback<> callback, OnError onError = {});
    HttpHandle DeleteMail(const std::vector<int>& mailList, Callback<> callback, OnError onError = {});

    /// Tells the player of a shortage or a failed exchange, and quits on `criticalErrorCode`.
    void HandleErrorCode(int errorCode);
    /// What every way of logging out resets: the session and the lists of its player. The rest, diamonds
    /// included, waits for the next login.
    void EndSession();
    std::string GetFullPath(const std::string& fileName) const;

    // Local reference data

    void LoadDivision();
    void LoadSensitiveWords();
    bool SensitiveCheck(std::string_view source) const;
    /// A surname and one character; the arguments have no effect.
    static std::string RandomName(bool simple, int len);
    /// The page that invites a friend in this player's name.
    std::string GetWebPageUrl() const;

    // The session

    bool loggedIn = false;
    std::int64_t loggedUserId = 0;
    /// Null without a session. Every login makes a new one, which is how late answers are told apart.
    std::shared_ptr<LoginResponse> loginResponse;
    int coin = 0;
    int heart = 0;
    int diamond = 0;
    bool isCheckedIn = false;
    bool isShared = false;
    int proPoolDistId = 0;
    TexturePtr avatar;
    TexturePtr avatarDefault;
    std::map<int, AddrItem> addrs;  ///< The keys run from 0 without gaps.

    // What was last received

    std::vector<SeriesItem> seriesList;
    std::map<int, std::vector<DollItem>> seriesDollListDict;
    std::vector<ChargeItem> chargeList;
    std::vector<ActivityItem> activityItemList;
    std::vector<ActivityItem> panelItemList;
    std::vector<PromotionItem> promotionItemList;
    std::vector<GetFreeMailStampsItem> couponList;
    Mails mailListItemList;
    CaughtDolls catchedHistoryList;  ///< Stored by the screens that ask for it.
    TexturePtr shareBG;
    TexturePtr coverMask;

    std::vector<ProvincialDivision> privences;
    std::vector<std::string> sensitiveWords;
    DollService* service = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    /// Who a request was signed by.
    struct Session {
        std::int64_t userId = 0;
        std::shared_ptr<const LoginResponse> profile;  ///< Null for a call that needs none.
    };
    struct CallContext {
        const char* name;  ///< For the log.
        OnError onError;
        Session session;
    };
    struct Balances {
        int coin, heart, diamond;
    };
    /// What a call does with a success that came after its session ended, beyond failing its caller: nothing.
    struct IgnoreEnded {
        void operator()(const Session&, const auto&) const {}
    };

    // The call pattern; see calls/call_pattern.h.
    template <class Request, class Success, class Ended = IgnoreEnded>
    HttpHandle Call(const char* name, Request request, OnError onError, Success onSuccess,
                    Ended onEnded = {});
    template <class Request, class Success, class Ended = IgnoreEnded>
    HttpHandle Send(const CallContext& call, Request request, Success onSuccess, Ended onEnded = {});
    bool HasEnded(const Session& session) const {
        return session.profile && session.profile != loginResponse;
    }
    /// Whether an answer is a success to act on. If not, the failure has been dealt with.
    bool Accept(const CallContext& call, int errorCode);
    /// Tells the screens of each balance that an answer changed, whichever screen asked and whether or not
    /// it is still there.
    void AnnounceBalances(const Balances& before) const;
    /// A paid play that nobody is left to play, because its screen has gone or its session has ended, is
    /// reported missed under the session that paid for it.
    void ReportUnplayed(const Session& payer, int dollId, const DoConsumeGoldResponse& paid);
    /// Hands the caller `networkErrorCode`, and asks for the balances anew when the call was the session's.
    void FailOnNetwork(const CallContext& call, int status);
    /// Asks for the balances anew and announces what changed. A failure leaves them as they were, quietly.
    /// While an ask is on its way, it only makes sure that one more follows it.
    void RefreshBalances();
    /// Fails a call that cannot be sent.
    HttpHandle Refuse(const char* name, std::string_view reason, OnError onError);

    void BeginSession(std::int64_t userId, const LoginResponse& response);
    void FetchAvatar();
    OrderRequest NewOrder(int chargeId, const std::string& platform) const;

    HttpHandle dailyShareClaim_;
    HttpHandle balancesAsked_;         ///< The ask of `RefreshBalances` last sent.
    bool balancesAskedAgain_ = false;  ///< A call failed while it was on its way.
};

}  // namespace morvelle
