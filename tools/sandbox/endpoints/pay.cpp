/*
 * Takes an order from creation to delivery. OnOrder stores an unpaid row and fills in the
 * parameters for the chosen pay platform; SettleOrder later finds the order's id in what the kit
 * was handed, marks the row paid and delivers the pack. The other handlers only read orders, so
 * goods are given through SettleOrder alone. Requests from a player go through OwnOrder, while
 * SettleOrder takes the player from the stored row.
 */
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "sandbox/endpoints/endpoints.h"

namespace morvelle::sandbox {
namespace {

struct StoredOrder {
    int id = 0;
    PlayerId player = 0;
    int chargeId = 0;
    // Stays 0 until SettleOrder sets it to 1; OnOrderQuery passes it on as the status.
    int paid = 0;
    RECORD(StoredOrder, id, player, chargeId, paid)
};

struct KitPayment {
    std::string payInfo;
    RECORD(KitPayment, payInfo)
};

StoredOrder FindOrder(World& world, int id) {
    return ById(world.db.Select<StoredOrder>("SELECT * FROM orders WHERE id = ?", {id}), id);
}

// Another player's order is refused as NotFound, so the answer does not tell that the id exists.
StoredOrder OwnOrder(World& world, const SessionRequest& request, int id) {
    const StoredOrder order = FindOrder(world, id);
    Require(order.player == request.userId, Code::NotFound, "no such id");
    return order;
}

// Counts paid orders only, so a player may have several unpaid orders for the first-charge pack.
// SettleOrder therefore asks again: once one of them is paid, the others must be refused.
void RequireOnSale(World& world, PlayerId player, int chargeId) {
    Require(chargeId != FirstChargePack ||
                !world.db.Number("SELECT 1 FROM orders WHERE player = ? AND chargeId = ? AND paid",
                                 {player, chargeId}),
            Code::AlreadyDone, "the first-charge pack is sold once");
}

/// Whatever a kit is handed has a member, or is an address, that ends in the order's id.
int OrderIdIn(const std::string& payInfo) {
    std::string text = payInfo;
    if (Trim(payInfo).starts_with('{')) {
        const Json payload = ParseJson(payInfo);
        for (const char* key :
             {"orderId", "orderNum", "orderNumber", "cpOrderId", "prepayId", "orderString"}) {
            // The loop does not stop at a match, so the last listed key that is present wins. With
            // none present, the whole text is searched.
            if (payload.contains(key)) text = JsonAsText(payload[key]);
        }
    }
    // Keeps the digits at the end: "prepay-700001" gives 700001. For a text of digits alone the
    // search gives npos, and adding 1 wraps to 0, which keeps it whole. A text that does not end
    // in a digit gives 0.
    return ParseNumber<int>(text.substr(text.find_last_not_of("0123456789") + 1)).value_or(0);
}

/// The platforms that are not named here get their payload built by the app.
void AddKitParameters(World& world, std::string_view platform, const ChargeItem& pack,
                      OrderResponse& response) {
    const std::string id = std::to_string(response.orderId);
    const JsonText vendorOrder{
        DumpJson({{"orderId", response.orderId}, {"productName", pack.name}, {"price", pack.price}})};
    if (platform == "WeiXin") {
        // `Now` counts milliseconds, and this field is filled with seconds.
        response.wxInfo = {"sandbox", "prepay-" + id, World::NewSecret(), std::to_string(world.Now() / 1000),
                           "unsigned"};
    } else if (platform == "Alipay") {
        // The order's id must stay last in this string, because OrderIdIn reads the trailing
        // digits. The price is divided by 100, so 600 is written as 6.00.
        response.alipayInfo = {fmt::format("total_amount={:.2f}&out_trade_no={}", pack.price / 100.0, id)};
    } else if (platform == "DiD5Uve") {
        const std::string page = fmt::format("{}/pay.html?price={}&order={}", world.origin, pack.price, id);
        response.zqInfo = {DumpJson({{"data", {{"redirectUrl", page}}}})};
    } else if (platform == "VivoPay") {
        response.vivoInfo = {"unsigned", "vivo-" + id, std::to_string(pack.price)};
    } else if (platform == "MeizuPay") {
        response.meizuInfo = vendorOrder;
    } else if (platform == "NubiaPay") {
        response.nubiaInfo = vendorOrder;
    } else if (platform == "HuaweiPay") {
        response.huaweiInfo = vendorOrder;
    } else if (platform == "SamsungPay") {
        response.samsungInfo = vendorOrder;
    } else if (platform == "MetaPay") {
        response.metaInfo = {DumpJson({{"pName", pack.name},
                                       {"pCode", std::to_string(pack.id)},
                                       {"pCount", 1},
                                       {"price", pack.price},
                                       {"cpOrderId", id},
                                       {"pType", 0},
                                       {"voucherId", ""}})};
    }
}

/// All the mails are posted at once, each dated for its own day.
void PostDailyCoins(World& world, PlayerId player, const ChargeItem& pack) {
    // For a day pack, the number of its first content entry is the count of days, not of coins.
    const int days = pack.content.at(0).num;
    const std::vector<Reward> prize = {{ItemCoins, ById(world.catalogue.dayPacks, pack.id).coinsADay}};
    const DateTime now{world.Now()};
    for (int day = 0; day < days; ++day) {
        const std::string text = fmt::format("这是第 {} 天的金币（共 {} 天），请查收。", day + 1, days);
        // Today's midnight has already passed, so the maximum dates the first mail now and the
        // later ones at their own midnights. Mailbox hides each mail until its date, which spreads
        // the coins over the days.
        world.Post(player, {.title = pack.name + "每日金币", .content = text, .prize = ToJson(prize)},
                   std::max(now, now.LocalMidnight(day)).unixMilliseconds);
    }
}

/// Postage gives nothing: the paid order itself is what a shipment spends.
void Deliver(World& world, PlayerId player, const ChargeItem& pack) {
    // Pack ids are read as ranges and tested from the top down, so the order of these tests
    // matters: a day pack's id would also pass the diamond test.
    if (pack.id >= DayPack) {
        PostDailyCoins(world, player, pack);
    } else if (pack.id >= DiamondPack) {
        world.Book(player, Reason::DiamondsBought, pack.content.at(0).num);
    } else if (pack.id < PostagePack) {
        world.Give(player, Reason::CoinsBought, pack.content);
    }
}

void OnOrder(World& world, const OrderRequest& request, OrderResponse& response) {
    const ChargeItem& pack = ById(world.catalogue.packs, request.chargeId);
    Require(!request.platform.empty(), Code::Invalid, "no pay platform");
    RequireOnSale(world, request.userId, pack.id);
    // On an empty table max(id) is null and coalesce supplies 700000, so the first order is
    // 700001. The aggregate yields one row even then, so there is something to insert. The id has
    // to be in the response before AddKitParameters, which reads it from there.
    response.orderId = world.db.Insert(
        "INSERT INTO orders (id, player, chargeId) SELECT coalesce(max(id), 700000) + 1, ?, ? FROM orders",
        {request.userId, pack.id});
    AddKitParameters(world, request.platform, pack, response);
}

void OnOrderQuery(World& world, const OrderQueryRequest& request, OrderQueryResponse& response) {
    const Player player = world.FindPlayer(request.userId);
    response = {.status = OwnOrder(world, request, request.orderId).paid,
                .gold = player.gold,
                .diamond = player.diamond};
}

void OnVerifyReceiptIAP(World& world, const VerifyReceiptIAPRequest& request, VerifyReceiptIAPResponse&) {
    // Passes only after SettleOrder has marked the order paid, and gives nothing itself.
    Require(OwnOrder(world, request, request.orderId).paid && !request.receiptData.empty(), Code::NotPaid,
            "the store knows no such payment");
}

void OnFillMetaOrder(World& world, const FillMetaOrderRequest& request, FillMetaOrderResponse& response) {
    // Called for its ownership check alone; the result is dropped. Text that is no number becomes
    // 0, which lies below the ids that OnOrder hands out.
    OwnOrder(world, request, ParseNumber<int>(request.cpOrderId).value_or(0));
    Json filled = ParseJson(ToJson(request));
    for (const char* key : {"userId", "token", "comHeader"}) filled.erase(key);
    filled["sign"] = "unsigned";
    response.afterFill = {DumpJson(filled)};
}

}  // namespace

void AddPayEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnOrder, OnOrderQuery, OnVerifyReceiptIAP, OnFillMetaOrder);
}

void SettleOrder(World& world, std::string_view request) {
    const StoredOrder order = FindOrder(world, OrderIdIn(FromJson<KitPayment>(request).payInfo));
    // A repeated notice for a paid order ends here without an error and without a second delivery.
    if (order.paid) return;
    // Must come before the update: afterwards this order would itself count as a paid first-charge
    // order and be refused.
    RequireOnSale(world, order.player, order.chargeId);
    world.db.Run("UPDATE orders SET paid = 1 WHERE id = ?", {order.id});
    Deliver(world, order.player, ById(world.catalogue.packs, order.chargeId));
}

}  // namespace morvelle::sandbox
