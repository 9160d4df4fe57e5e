#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/json.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "journeys/delivery_journey.h"
#include "play/gacha/ui_in_game_gacha.h"
#include "play/ingame/ui_in_game.h"
#include "server/doll_service_manager.h"

// Every request of the main journeys, failed in turn. A journey is played once as it should go, which checks
// that it asks for what its row lists; then once for each request it makes and each way that request can
// fail. Whatever the fault, the overlay comes down, the player can go on or leave the screen, and nothing is
// done twice or lost: no play is reported twice, no order is paid out twice, no address goes missing.
//
// A full run would take long, so each request meets one kind of fault, turning with its place in the table.
// MORVELLE_EVERY_FAULT=1 plays every request with every fault.

namespace morvelle {
namespace {

using sandbox::Fault;

enum class Failure { None, ServerCode, ServerError, Dropped, Garbage, LateAnswer };
constexpr Failure kFailures[] = {Failure::ServerCode, Failure::ServerError, Failure::Dropped,
                                 Failure::Garbage, Failure::LateAnswer};

const char* NameOf(Failure failure) {
    switch (failure) {
        case Failure::None: return "Recorded";
        case Failure::ServerCode: return "ServerCode";
        case Failure::ServerError: return "ServerError";
        case Failure::Dropped: return "Dropped";
        case Failure::Garbage: return "Garbage";
        case Failure::LateAnswer: return "LateAnswer";
    }
    return "";
}

Fault FaultOf(Failure failure) {
    switch (failure) {
        case Failure::ServerCode: return Fault::ServerCode(5);
        case Failure::ServerError: return Fault::HttpStatus(500);
        case Failure::Dropped: return Fault::Drop();
        case Failure::Garbage: return Fault::Garbage();
        case Failure::LateAnswer: return Fault::Hold();
        case Failure::None: break;
    }
    return {};
}

class RequestFaults;

using Book = std::vector<std::string>;

struct Journey {
    std::string name;
    /// What comes before the journey and is not part of it.
    std::function<void(RequestFaults&)> prepare;
    /// Opens the journey's first screen; the journey's requests count from here.
    std::function<void(RequestFaults&)> open;
    /// The scripted player's commands, from the first screen to the journey's end.
    std::function<std::vector<std::string>(RequestFaults&)> steps;
    /// The screen that the player leaves with the back key.
    std::string screen;
    /// What the journey asks the server for: calls by path, pictures and bundles as "upload/", avatars as
    /// "img/".
    std::vector<std::string> requests;
    /// The contacts of the book once the journey has done what it is for; empty when it leaves the book
    /// alone.
    Book intendedBook;
};

struct Case {
    const Journey* journey;
    std::string request;  ///< Empty while recording.
    Failure failure;
    friend std::ostream& operator<<(std::ostream& out, const Case& c) {
        return out << c.journey->name << " " << c.request << " " << NameOf(c.failure);
    }
};

class RequestFaults : public DeliveryJourney, public testing::WithParamInterface<Case> {
public:
    // Journeys that need a player sign one in while they prepare.
    void SetUp() override {}

    void SignInWithChargePoints() { DeliveryJourney::SetUp(); }
    using DeliveryJourney::EarnCoupon;
    using DeliveryJourney::Entry;
    using DeliveryJourney::GiveBook;
    using DeliveryJourney::OpenRequest;
    using DeliveryJourney::SignIn;
    using DeliveryJourney::WinDolls;

    void EnterLobbyAsAGuest() {
        Run("until 同意并继续");
        Run("tap btnSure");
        Run("tap btnLoginVistor");
        Run("until 焦糖小熊");
        Wait(0.5);
        TryRun("tap BtnClose");  // The first-charge prompt of a new player.
        Wait(0.5);
    }

    using DeliveryJourney::Machine;
    DollItem machine;

protected:
    std::int64_t PlayerId() { return DollServiceManager::Instance()->loggedUserId; }

    /// The requests that arrived from the `from`-th on, by path, with the files of a folder as one.
    std::set<std::string> PathsSince(size_t from) {
        std::set<std::string> paths;
        const auto requests = sandbox.Requests();
        for (size_t i = from; i < requests.size(); ++i) {
            const std::string& path = requests[i].path;
            paths.insert(path.starts_with("upload/") ? "upload/" : path.starts_with("img/") ? "img/" : path);
        }
        return paths;
    }

    bool Arrived(const std::string& path) { return sandbox.Requests(path).size() > requestsBefore_; }

    void AnswerDialogs() {
        for (int i = 0; i < 4 && Host().OpenDialog(); ++i) {
            Run("answer -1");
            Wait(0.5);
        }
    }

    UIViewBase* Screen(const Journey& journey) {
        return UIManager::Instance()->GetViewOfClass(journey.screen);
    }

    /// Plays the steps from `first` on, and tells whether they all went through.
    bool PlayFrom(const std::vector<std::string>& steps, size_t first) {
        for (size_t i = first; i < steps.size(); ++i) {
            if (!TryRun(steps[i])) {
                stuckAt_ = steps[i];
                return false;
            }
        }
        return true;
    }

    /// The back key leaves the journey's screen, whatever is open over it.
    void LeaveWithBack(const Journey& journey) {
        for (int i = 0; i < 5 && Screen(journey); ++i) {
            AnswerDialogs();
            Run("back");
            Wait(1);
        }
        EXPECT_EQ(Screen(journey), nullptr) << "the player is stuck at '" << stuckAt_
                                            << "', and the back key does not leave " << journey.screen;
    }

    Book BookOf(std::int64_t playerId) {
        Book contacts;
        if (playerId == 0) return contacts;
        for (const auto& entry : engine::ParseJson(sandbox.AddressesOf(playerId)))
            contacts.push_back(entry.value("contact", ""));
        return contacts;
    }

    int PaidOutcomes() {
        std::ifstream file(engine::Use<engine::Analytics>().Path());
        int count = 0;
        for (std::string line; std::getline(file, line);)
            count += line.find("\"orderPaid\"") != std::string::npos;
        return count;
    }

    /// The reports of each play, but for one that a fault kept from the server.
    void ExpectEachPlayReportedOnce(size_t reportsBefore, bool firstFailed) {
        std::map<std::int64_t, int> reports;
        const auto requests = sandbox.Requests("docatch");
        for (size_t i = reportsBefore; i < requests.size(); ++i) {
            const std::int64_t catchId =
                engine::ParseJson(requests[i].body).value("catchId", std::int64_t{0});
            reports[catchId] += i == reportsBefore && firstFailed ? 0 : 1;
        }
        for (const auto& [catchId, count] : reports) EXPECT_LE(count, 1) << "play " << catchId;
    }

    size_t requestsBefore_ = 0;
    std::string stuckAt_;
};

TEST_P(RequestFaults, LeaveTheAppUsable) {
    const Journey& journey = *GetParam().journey;
    const Failure failure = GetParam().failure;
    const std::string& request = GetParam().request;
    journey.prepare(*this);
    if (HasFatalFailure()) return;

    const std::int64_t playerBefore = PlayerId();
    const Book bookBefore = BookOf(playerBefore);
    const int paidBefore = playerBefore ? sandbox.PaidOrders(playerBefore) : 0;
    const int outcomesBefore = PaidOutcomes();
    const size_t reportsBefore = sandbox.Requests("docatch").size();
    const size_t allBefore = sandbox.Requests().size();
    requestsBefore_ = request.empty() ? 0 : sandbox.Requests(request).size();

    if (failure != Failure::None) sandbox.Inject(request, FaultOf(failure));
    journey.open(*this);
    const std::vector<std::string> steps = journey.steps(*this);
    size_t arrival = 0;  // The step during which the failed request came, counted from 1.
    for (size_t i = 0; i < steps.size() && failure != Failure::None && !Arrived(request); ++i) {
        TryRun(steps[i]);
        arrival = i + 1;
    }

    if (failure == Failure::None) {
        for (const auto& step : steps) Run(step);
        const std::set<std::string> recorded = PathsSince(allBefore);
        const std::set<std::string> listed(journey.requests.begin(), journey.requests.end());
        std::string asked;
        for (const auto& path : recorded) asked += " \"" + path + "\"";
        EXPECT_EQ(recorded, listed) << "the journey asks for" << asked;
    } else if (!Arrived(request)) {
        ADD_FAILURE() << "the journey asks no longer for " << request;
    } else if (failure == Failure::LateAnswer) {
        // The player does not wait for it: the back key, or another screen over the busy overlay, closes it.
        Wait(0.5);
        if (Screen(journey)) TryRun("back");
        Wait(0.5);
        if (auto* screen = Screen(journey)) UIManager::Instance()->CloseView(screen, false);
        Wait(0.5);
        sandbox.ClearFaults();
        Wait(2);
        AnswerDialogs();
    } else {
        Wait(1);
        AnswerDialogs();
        EXPECT_FALSE(UIRoot::Instance()->isBusy()) << "the overlay stays up after the failure";
        sandbox.ClearFaults();
        // The player goes on, or tries the last thing again, or the whole journey; where none of that can
        // be, they leave the screen.
        const size_t arrived = arrival == 0 ? 0 : arrival - 1;
        size_t action = arrived;
        while (action > 0 && (steps[action].starts_with("until") || steps[action].starts_with("wait")))
            --action;
        bool wentOn = false;
        for (const size_t from : {arrived, action, size_t{0}}) {
            if (wentOn) break;
            AnswerDialogs();
            wentOn = PlayFrom(steps, from);
        }
        if (!wentOn) {
            AnswerDialogs();
            LeaveWithBack(journey);
        }
    }
    Wait(1);
    AnswerDialogs();
    EXPECT_FALSE(UIRoot::Instance()->isBusy()) << "the overlay stays up";

    const std::int64_t playerAfter = PlayerId();
    ExpectEachPlayReportedOnce(
        reportsBefore, request == "docatch" && failure != Failure::LateAnswer && failure != Failure::None);
    if (playerAfter) {
        EXPECT_LE(PaidOutcomes() - outcomesBefore, sandbox.PaidOrders(playerAfter) - paidBefore);
    }
    const Book bookAfter = BookOf(playerAfter);
    if (playerBefore) {
        EXPECT_TRUE(bookAfter == bookBefore || bookAfter == journey.intendedBook)
            << "the book holds " << testing::PrintToString(bookAfter);
    }
}

const Journey kJourneys[] = {
    {.name = "SignIn",
     .prepare = [](RequestFaults&) {},
     .open = [](RequestFaults&) {},
     .steps = [](RequestFaults&) -> std::vector<std::string> {
         return {"until 同意并继续", "tap btnSure", "tap btnLoginVistor", "until 首页", "wait 1"};
     },
     .screen = "UI_Login",
     .requests = {"activity", "catchhistory", "chargepoint", "dolllist", "login", "notice", "promotion",
                  "register", "upload/"}},
    {.name = "Lobby",
     .prepare = [](RequestFaults& test) { test.EnterLobbyAsAGuest(); },
     .open = [](RequestFaults&) {},
     .steps = [](RequestFaults&) -> std::vector<std::string> {
         return {"tap 首页",       "tap 系列", "until 森林伙伴", "tap 萌宠之家", "until 奶油小猫", "tap 背包",
                 "until 我的娃娃", "tap 我的", "until 设置",     "tap 首页",     "until 焦糖小熊"};
     },
     .screen = "UI_Home",
     .requests = {"seriesdolllist", "serieslist", "upload/"}},
    {.name = "Crane",
     .prepare =
         [](RequestFaults& test) {
             test.SignIn();
             test.machine = test.Machine(1);
         },
     .open =
         [](RequestFaults& test) {
             UIManager::Instance()->OpenView<UI_InGame>(UI_InGame::VIEW_PATH, Tuple::Create(test.machine));
         },
     .steps = [](RequestFaults&) -> std::vector<std::string> {
         return {"until 请稍候..", "until 开始游戏", "wait 1",         "tap ok",
                 "tap startGame",  "until Go",       "hold Right 1.2", "hold Down 1.5",
                 "hold Go 0.2",    "until 休息一下", "tap btnQuit",    "until 开始游戏"};
     },
     .screen = "UI_InGame",
     .requests = {"docatch", "doconsumegold", "enterdollmachine", "getdollusers", "img/", "upload/"}},
    {.name = "Capsule",
     .prepare =
         [](RequestFaults& test) {
             test.SignIn();
             test.machine = test.Machine(3);
         },
     .open =
         [](RequestFaults& test) {
             UIManager::Instance()->OpenView<UI_InGame_Gacha>(UI_InGame_Gacha::VIEW_PATH,
                                                              Tuple::Create(test.machine));
         },
     .steps = [](RequestFaults&) -> std::vector<std::string> {
         return {"wait 3", "tap PlayOnce", "until btnOK", "wait 1", "tap btnOK", "wait 1"};
     },
     .screen = "UI_InGame_Gacha",
     .requests = {"gacha", "getdollusers", "img/", "upload/"}},
    {.name = "Purchase",
     .prepare = [](RequestFaults& test) { test.SignInWithChargePoints(); },
     .open = [](RequestFaults&) { UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(1)); },
     .steps = [](RequestFaults&) -> std::vector<std::string> {
         return {"wait 1",  "tap 130",  "until 确认支付", "wait 0.5",
                 "tap pay", "wait 0.5", "answer -1",      "until 充值成功"};
     },
     .screen = "UI_Charge",
     .requests = {"order", "orderquery", "sandbox/pay"}},
    {.name = "Delivery",
     .prepare =
         [](RequestFaults& test) {
             test.SignInWithChargePoints();
             test.EarnCoupon();
             test.WinDolls(2);
             test.GiveBook({RequestFaults::Entry("张三", "浙江省", "杭州市")});
         },
     .open = [](RequestFaults& test) { test.OpenRequest(); },
     .steps =
         [](RequestFaults&) {
             std::vector<std::string> steps = {"tap btnDolls", "wait 1"};
             for (const auto& doll : DollServiceManager::Instance()->catchedHistoryList)
                 steps.push_back("tap " + doll->name + "_" + std::to_string(doll->id));
             for (const char* step :
                  {"tap done", "wait 1", "tap btnFetchCode", "wait 1", "tap inputFetchCode", "type 8888",
                   "tap done", "wait 1", "tap btnCoupon", "until 去使用", "tap btnNext", "wait 1",
                   "tap btnSubmit", "until 订单提交成功。", "answer -1", "until UI_OrderDetail"})
                 steps.emplace_back(step);
             return steps;
         },
     .screen = "UI_TakeDeliveryApplication",
     .requests = {"checkfetchcode", "dofetch", "getfetchhistory", "getfreemailstamps", "upload/"}},
    {.name = "Addresses",
     .prepare =
         [](RequestFaults& test) {
             test.SignInWithChargePoints();
             test.GiveBook({RequestFaults::Entry("甲", "北京市", "北京市"),
                            RequestFaults::Entry("乙", "上海市", "上海市")});
         },
     .open = [](RequestFaults& test) { test.OpenRequest(); },
     .steps = [](RequestFaults&) -> std::vector<std::string> {
         return {"tap addressCard", "until UI_AddressManagement", "wait 1", "tap 0",
                 "until 北京市北京市 幸福路8号"};
     },
     .screen = "UI_TakeDeliveryApplication",
     .requests = {"updateaddrinfo"},
     .intendedBook = {"乙", "甲"}},
    {.name = "Mail",
     .prepare = [](RequestFaults& test) { test.SignIn(); },
     .open = [](RequestFaults&) { UIManager::Instance()->OpenView("UI/UI_Mailbox"); },
     .steps = [](RequestFaults&) -> std::vector<std::string> {
         return {"until 新人见面礼", "wait 0.5",     "tap 新人见面礼", "until 领取附件",
                 "wait 0.6",         "tap 领取附件", "until 领取成功", "tap 收下啦",
                 "wait 0.5",         "tap 删除邮件", "answer -1",      "wait 1"};
     },
     .screen = "UI_Mailbox",
     // The doll mail's row asks for its machine, whose picture it shows.
     .requests = {"deletemail", "dolllist", "getfreemailstamps", "getuserinfo", "maillist", "notice",
                  "receivemail", "upload/"}},
};

std::vector<Case> Cases() {
    const bool everyFault = std::getenv("MORVELLE_EVERY_FAULT") != nullptr;
    std::vector<Case> cases;
    size_t turn = 0;
    for (const Journey& journey : kJourneys) {
        cases.push_back({&journey, "", Failure::None});
        for (const std::string& request : journey.requests) {
            for (const Failure failure : kFailures) {
                if (everyFault || failure == kFailures[turn % std::size(kFailures)])
                    cases.push_back({&journey, request, failure});
            }
            ++turn;
        }
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string request;
    for (const char c : info.param.request) request += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return info.param.journey->name + (request.empty() ? "" : "_" + request) + "_" +
           NameOf(info.param.failure);
}

INSTANTIATE_TEST_SUITE_P(MainJourneys, RequestFaults, testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace morvelle
