#pragma once

#include <map>

#include "frame/singleton.h"
#include "frame/stored_records.h"

namespace morvelle {

/// Remembers the pay orders of the signed-in player that may have been paid, in the player's stored
/// record, until the server has said how each settled and its result has been handled once: paid coins
/// announced, paid postage spent on a shipment, a failure forgotten. Every word of a settlement goes
/// through it, whether the payment popup that placed the order is still there or not:
///
///     OrderKeeper::Instance()->Ask(orderId, {this, [this](int status) { ... }});
///
/// A settlement of an order that a live popup watches goes to that popup; any other is handled here.
class OrderKeeper : public Pattern::Singleton<OrderKeeper> {
    COMPONENT(OrderKeeper, Component)
public:
    /// What the popup that placed an order hears of it.
    struct Watch {
        Callback<> onKitPaid;                           ///< The kit said it took the money.
        Callback<const OrderOnItsWay&, int> onSettled;  ///< The server settled the order, with its status.
    };

    /// A new order, which the popup `watch` belongs to.
    void Placed(const OrderOnItsWay& order, Watch watch);
    /// Lets a live popup hear of an earlier order, as the one that now pays for its charge point.
    void Adopt(int orderId, Watch watch);
    /// The success callback for a pay kit that was handed `orderId`. A kit answers the last call it was
    /// given, so its word may be about an earlier order; with no popup left to hear it, every open order is
    /// asked about.
    Callback<> KitPaidCallback(int orderId);
    void KitSaidPaid(int orderId);
    void KitSaidFailed(int orderId);

    /// Asks the server about an order; a settlement is handled before `onStatus` hears the status, which is
    /// 0 while the order is unsettled or the question failed.
    void Ask(int orderId, Callback<int> onStatus);
    /// Asks about each of `orderIds`; `done` runs once every answer is in, at once when there are none.
    void AskEach(const std::vector<int>& orderIds, Callback<> done);
    /// Asks about every unsettled order but `except`.
    void AskAll(int except = -1);

    /// The unsettled orders of a charge point.
    std::vector<int> OpenOrders(int chargePointId);
    bool IsOpen(int orderId);
    /// Unsettled, and neither did a kit say that it failed nor did the player choose to pay anew over it.
    bool MayBePaid(int orderId);
    /// The player chose to pay anew over the unsettled orders of the charge point. They are still asked about
    /// and handled when they settle, but the player is not asked about them again before the next order.
    void PaidAnewOver(int chargePointId);
    /// Whether the kit said that it took the money for an unsettled order of the charge point.
    bool KitSaidPaidFor(int chargePointId);
    /// A paid postage order of the charge point that no shipment has spent; -1 for none.
    int PaidPostage(int chargePointId);
    /// A shipment has used the postage order.
    void Spent(int orderId);

    /// Tells analytics of a paid order, once for each order.
    static void ReportPaid(const OrderOnItsWay& order);

protected:
    void OnApplicationPause(bool paused) override;

private:
    /// So many unsettled orders are kept at most; beyond them the oldest that nothing paid is let go.
    static constexpr size_t kMostOpen = 16;

    OrdersOnTheirWay& Record();
    OrderOnItsWay* Find(int orderId);
    void Save();
    void Settle(int orderId, int status);
    /// The order was found paid with no kit's word of its own: the word of a later order is taken to be its.
    void TakeBackKitWordAfter(int orderId);
    /// A paid order whose popup has gone: coins are announced here; postage waits for the next shipment.
    static void AnnounceLate(const OrderOnItsWay& order);
    bool IsWatched(int orderId) const;
    Routine AskAllAfterResume();

    std::int64_t userId_ = 0;  ///< Whose record is loaded.
    OrdersOnTheirWay record_;
    std::map<int, Watch> watches_;
};

}  // namespace morvelle
