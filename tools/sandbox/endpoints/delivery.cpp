#include "server/records/delivery.h"
#include "sandbox/endpoints/endpoints.h"
#include "sandbox/sandbox.h"

namespace morvelle::sandbox {
namespace {

constexpr size_t kFewestDolls = 2;
constexpr size_t kMostDolls = 36;

void SpendPostage(World& world, const DoFetchRequest& request) {
    if (request.freeMailStampsId != 0) {
        Require(
            world.db.Run("UPDATE coupons SET used = 1 WHERE id = ? AND player = ? AND NOT used AND until > ?",
                         {request.freeMailStampsId, request.userId, world.Now()}),
            Code::NotFound, "no such coupon");
        return;
    }
    Require(world.db.Run("UPDATE orders SET used = 1 WHERE id = (SELECT min(id) FROM orders "
                         "WHERE player = ? AND paid AND NOT used AND chargeId >= ? AND chargeId < ?)",
                         {request.userId, PostagePack, DiamondPack}),
            Code::NotPaid, "the postage is not paid");
}

void OnCheckFetchCode(World&, const CheckFetchCodeRequest& request, CheckFetchCodeResponse&) {
    Require(request.fetchCode == kFetchCode, Code::WrongCode, "wrong fetch code");
}

void OnDoFetch(World& world, const DoFetchRequest& request, DoFetchResponse& response) {
    Require(request.fetchCode == kFetchCode, Code::WrongCode, "wrong fetch code");
    Require(request.idList.size() >= kFewestDolls && request.idList.size() <= kMostDolls, Code::Invalid,
            "too few or too many dolls");
    Require(!request.contact.empty() && !request.addr.empty() && !request.phone.empty(), Code::Invalid,
            "the address is incomplete");
    SpendPostage(world, request);
    response.fetchId = world.db.Insert(
        "INSERT INTO shipments SELECT coalesce(max(id), 300000) + 1, ?, ?, ?, ?, ?, ?, ? FROM shipments",
        {request.userId, world.Now(), request.contact, request.sex, request.addr, request.phone,
         request.comments});
    for (const int id : request.idList) {
        Require(world.db.Run(
                    "UPDATE catches SET status = ?, shipment = ? WHERE id = ? AND player = ? AND status = ?",
                    {kAwaitingShipment, response.fetchId, id, request.userId, kStored}),
                Code::NotFound, "a doll is not in storage");
    }
}

void OnGetFetchHistory(World& world, const GetFetchHistoryRequest& request,
                       GetFetchHistoryResponse& response) {
    response.list = world.db.Select<GetFetchHistoryItem>(
        "SELECT s.*, iso(s.at) AS date, status, count(*) AS total FROM shipments s JOIN catches c ON "
        "shipment = s.id "
        "WHERE s.player = ?1 GROUP BY s.id HAVING ?2 = 0 OR max(c.id = ?2) ORDER BY s.id DESC",
        {request.userId, request.catchId});
    for (GetFetchHistoryItem& shipment : response.list) {
        shipment.dollList = world.db.Select<FetchedDollItem>(
            "SELECT *, iso(at) AS date FROM catches WHERE shipment = ?", {shipment.id});
        if (shipment.status != kShipped) continue;
        shipment.deliveryName = "云朵快递";
        shipment.deliveryNum = "YD8800" + std::to_string(shipment.id);
    }
}

void OnUpdateAddrInfo(World& world, const UpdateAddrInfoRequest& request, UpdateAddrInfoResponse&) {
    world.db.Run("UPDATE players SET addresses = ? WHERE id = ?", {ToJson(request.addrList), request.userId});
}

/// The app offers the last coupon first, so the one that expires soonest comes last.
void OnGetFreeMailStamps(World& world, const GetFreeMailStampsRequest& request,
                         GetFreeMailStampsResponse& response) {
    response.list = world.db.Select<GetFreeMailStampsItem>(
        "SELECT id, iso(at) AS createTime, iso(until) AS outOfDate FROM coupons "
        "WHERE player = ? AND NOT used AND until > ? ORDER BY id DESC",
        {request.userId, world.Now()});
}

}  // namespace

void AddDeliveryEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnCheckFetchCode, OnDoFetch, OnGetFetchHistory, OnUpdateAddrInfo, OnGetFreeMailStamps);
}

}  // namespace morvelle::sandbox
