/*
 * Keeps the stored list of pay orders and moves each one along as the kit and the server speak.
 * Questions to the server go through Ask, which lets Settle handle the answer before the caller
 * hears it. Settle drops the order, or keeps it as paid postage, saves the record, and then passes
 * the result to the live popup watching the order or, if there is none, announces a payment
 * itself. Methods that change the record save it, so an order outlives its popup. After a resume,
 * unsettled orders that no popup watches are asked about again.
 */
#include "screens/purchase/payment/order_keeper.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/message_bus.h"
#include "frame/date_texts.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/payment/payment_common.h"
#include "screens/purchase/store/ui_charge.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "server/records/pack_kinds.h"

namespace morvelle {
using namespace payment;

namespace {

/// As long as the popup waits after a resume, so that a kit that is still coming back may answer first.
constexpr double kResumeDelay = 1.5;

bool IsPostage(int chargePointId) {
    return KindOfPack(chargePointId) == PackKind::Postage;
}

}  // namespace

DESCRIBE(OrderKeeper)

OrdersOnTheirWay& OrderKeeper::Record() {
    const std::int64_t userId = DollServiceManager::Instance()->loggedUserId;
    // The record is reached through here, so a change of player swaps it before anything is read.
    // Id 0 means that nobody is signed in and gives an empty record.
    if (userId != userId_) {
        userId_ = userId;
        record_ = userId == 0 ? OrdersOnTheirWay{} : OrdersOnTheirWay::Load(userId);
    }
    return record_;
}

// The pointer leads into the record's vector, so it must not be used after an order is added or
// erased or another player's record is loaded.
OrderOnItsWay* OrderKeeper::Find(int orderId) {
    auto& orders = Record().orders;
    const auto order = std::ranges::find(orders, orderId, &OrderOnItsWay::orderId);
    return order == orders.end() ? nullptr : &*order;
}

void OrderKeeper::Save() {
    // Writes under the id the record was loaded for, not the id signed in now, so one player's
    // orders can't land in another's record.
    if (userId_ != 0) record_.Save(userId_);
}

void OrderKeeper::Placed(const OrderOnItsWay& order, Watch watch) {
    auto& orders = Record().orders;
    orders.push_back(order);
    // Orders that the server or the kit called paid neither count towards the limit nor are let
    // go. New orders are appended, so the first match is the oldest: the 17th unpaid order pushes
    // out the first. One removal is enough, since each call adds one order.
    const auto unpaid = [](const OrderOnItsWay& kept) { return !kept.paid && !kept.kitPaid; };
    if (std::ranges::count_if(orders, unpaid) > static_cast<std::ptrdiff_t>(kMostOpen))
        orders.erase(std::ranges::find_if(orders, unpaid));
    Save();
    Adopt(order.orderId, std::move(watch));
}

void OrderKeeper::Adopt(int orderId, Watch watch) {
    // Watches whose popup has gone are cleared out whenever a new one comes, which keeps the map
    // from growing.
    std::erase_if(watches_, [](const auto& kept) { return !kept.second.onSettled.IsAlive(); });
    watches_[orderId] = std::move(watch);
}

bool OrderKeeper::IsWatched(int orderId) const {
    const auto watch = watches_.find(orderId);
    return watch != watches_.end() && watch->second.onSettled.IsAlive();
}

Callback<> OrderKeeper::KitPaidCallback(int orderId) {
    return {this, [this, orderId] {
                // The watch is looked up when the kit answers, not when the callback is made, so a
                // popup that adopted the order in between is the one that hears it.
                const auto watch = watches_.find(orderId);
                if (watch != watches_.end() && watch->second.onKitPaid.IsAlive())
                    return watch->second.onKitPaid();
                AskAll();
            }};
}

void OrderKeeper::KitSaidPaid(int orderId) {
    if (OrderOnItsWay* order = Find(orderId); order && !order->kitPaid) {
        order->kitPaid = true;
        Save();
    }
}

void OrderKeeper::KitSaidFailed(int orderId) {
    if (OrderOnItsWay* order = Find(orderId); order && !order->kitFailed) {
        order->kitFailed = true;
        Save();
    }
}

void OrderKeeper::Ask(int orderId, Callback<int> onStatus) {
    // A failed question reports 0, just like an unsettled order, and leaves the record untouched,
    // so the order can be asked about again.
    DollServiceManager::Instance()->OrderQuery(orderId,
                                               {this,
                                                [this, orderId, onStatus](int status, int) {
                                                    Settle(orderId, status);
                                                    onStatus(status);
                                                }},
                                               {this, [onStatus](int) { onStatus(0); }});
}

void OrderKeeper::AskEach(const std::vector<int>& orderIds, Callback<> done) {
    if (orderIds.empty()) return done();
    // The answers share one counter, and the one that brings it to 0 runs `done`. Failed questions
    // count too, because Ask answers them with 0.
    auto left = std::make_shared<size_t>(orderIds.size());
    for (const int orderId : orderIds)
        Ask(orderId, {this, [left, done](int) {
                          if (--*left == 0) done();
                      }});
}

void OrderKeeper::AskAll(int except) {
    // The ids are gathered before anything is asked, since a settlement erases orders from the
    // list this loop walks.
    std::vector<int> open;
    for (const OrderOnItsWay& order : Record().orders)
        if (!order.paid && order.orderId != except) open.push_back(order.orderId);
    AskEach(open, Callback<>{this, [] {}});
}

std::vector<int> OrderKeeper::OpenOrders(int chargePointId) {
    std::vector<int> open;
    for (const OrderOnItsWay& order : Record().orders)
        if (!order.paid && order.chargePointId == chargePointId) open.push_back(order.orderId);
    return open;
}

bool OrderKeeper::IsOpen(int orderId) {
    const OrderOnItsWay* order = Find(orderId);
    return order && !order->paid;
}

bool OrderKeeper::MayBePaid(int orderId) {
    const OrderOnItsWay* order = Find(orderId);
    return order && !order->paid && !order->kitFailed && !order->paidAnew;
}

void OrderKeeper::PaidAnewOver(int chargePointId) {
    for (OrderOnItsWay& order : Record().orders)
        if (!order.paid && order.chargePointId == chargePointId) order.paidAnew = true;
    Save();
}

bool OrderKeeper::KitSaidPaidFor(int chargePointId) {
    return std::ranges::any_of(Record().orders, [chargePointId](const OrderOnItsWay& order) {
        return !order.paid && order.kitPaid && order.chargePointId == chargePointId;
    });
}

// Looking for `paid` is enough, because Settle keeps only postage orders with that mark and drops
// other paid ones. With several, the order placed first is spent first.
int OrderKeeper::PaidPostage(int chargePointId) {
    for (const OrderOnItsWay& order : Record().orders)
        if (order.paid && order.chargePointId == chargePointId) return order.orderId;
    return -1;
}

void OrderKeeper::Spent(int orderId) {
    if (std::erase_if(Record().orders, [orderId](const auto& order) { return order.orderId == orderId; }))
        Save();
}

// Status 1 means paid, 0 unsettled, and any other value failed. An order may be asked about twice
// at once; the second settling answer finds it gone or already marked paid and stops here, so
// nothing is announced twice.
void OrderKeeper::Settle(int orderId, int status) {
    OrderOnItsWay* kept = Find(orderId);
    // Unsettled, or settled and handled already.
    if (status == 0 || !kept || kept->paid) return;
    // Spent erases the entry that `kept` points to, so the watcher and the announcement below work
    // on this copy.
    const OrderOnItsWay order = *kept;
    const bool paid = status == 1;
    // This must come before the order is dropped, since the search starts from its place in the
    // list.
    if (paid && !order.kitPaid) TakeBackKitWordAfter(orderId);
    // Paid postage is kept until a shipment spends it; anything else has had its one handling below.
    if (paid && IsPostage(order.chargePointId)) {
        kept->paid = true;
    } else {
        Spent(orderId);
    }
    Save();
    // A live popup takes over here, whether the order was paid or failed. Without one, a failure
    // ends silently.
    if (const auto watch = watches_.find(orderId);
        watch != watches_.end() && watch->second.onSettled.IsAlive())
        return watch->second.onSettled(order, status);
    if (paid) AnnounceLate(order);
}

void OrderKeeper::TakeBackKitWordAfter(int orderId) {
    auto& orders = Record().orders;
    const auto paid = std::ranges::find(orders, orderId, &OrderOnItsWay::orderId);
    if (paid == orders.end()) return;
    // A kit answers the last call it was given, so a word taken for a later order of the same pack may have
    // been about this one. It is spoken for now; left on the later order, it would keep the player from ever
    // paying for that pack again while the server never settles an order nobody paid.
    const auto later = std::find_if(std::next(paid), orders.end(), [&paid](const OrderOnItsWay& order) {
        return order.chargePointId == paid->chargePointId && !order.paid && order.kitPaid;
    });
    if (later != orders.end()) later->kitPaid = false;
}

void OrderKeeper::AnnounceLate(const OrderOnItsWay& order) {
    ReportPaid(order);
    if (IsPostage(order.chargePointId)) return;
    // The answer that settled it has already set and announced the balances.
    UIManager& views = *UIManager::Instance();
    UI_Charge* store = views.GetView<UI_Charge>();
    // The store takes the news if it shows this very charge point, then the lobby if this is the
    // first charge pack. Only when neither fits is the purchase added to the session's list and a
    // plain message shown here.
    if (store && store->chargePointId == order.chargePointId) return store->OnPaySuccess(1);
    UI_Home* lobby = views.GetView<UI_Home>();
    if (order.chargePointId == FirstChargePack && lobby) return lobby->OnPaySuccess(1);
    if (const auto& session = DollServiceManager::Instance()->loginResponse)
        session->payChargeList.push_back(order.chargePointId);
    const bool dayPack = KindOfPack(order.chargePointId) == PackKind::Day;
    CallManager::Instance()->Tell(dayPack ? "充值成功 请每日到邮件里领取金币" : "充值成功");
}

void OrderKeeper::ReportPaid(const OrderOnItsWay& order) {
    // An order whose pack is not found is not reported, as its name and price come from the pack.
    const ChargeItem* pack = PackOf(order.chargePointId);
    if (!pack) return;
    const auto server = DollServiceManager::Instance();
    const std::string orderId = std::to_string(order.orderId);
    const std::string user = std::to_string(server->loggedUserId);
    Tracking().Event("充值成功_服务器",
                     fmt::format("{0} | {1} | {2} | {3} | {4} | {5} | {6} | {7}", orderId, user,
                                 DollService::Instance()->channel, pack->id, pack->name, pack->price,
                                 DateText::ToSecond(Time().Calendar()), order.payType));
    const bool coins =
        KindOfPack(pack->id) == PackKind::FirstCharge || KindOfPack(pack->id) == PackKind::Coin;
    const Analytics::OrderItem item{.itemId = std::to_string(pack->id),
                                    .category = coins ? "娃娃币充值" : "邮费",
                                    .name = pack->name,
                                    .unitPrice = pack->price,
                                    .count = 1};
    Tracking().OrderPaid(user, order.payType,
                         {.orderId = orderId, .amount = pack->price, .currency = "CNY", .items = {item}});
}

// Coming back from the background

void OrderKeeper::OnApplicationPause(bool paused) {
    // The call also comes when the app goes to the background; only the return starts the
    // questions.
    if (!paused) StartRoutine(AskAllAfterResume());
}

Routine OrderKeeper::AskAllAfterResume() {
    // The orders are looked through after the wait, so one settled meanwhile is left out and one
    // whose popup closed meanwhile is included.
    co_await Seconds(kResumeDelay);
    // A popup that is still there asks about its own orders.
    std::vector<int> open;
    for (const OrderOnItsWay& order : Record().orders)
        if (!order.paid && !IsWatched(order.orderId)) open.push_back(order.orderId);
    AskEach(open, Callback<>{this, [] {}});
}

}  // namespace morvelle
