#pragma once

#include "frame/ui_view_base.h"
#include "server/records/pay.h"

namespace engine {
struct Message;
class ListItem;
class ListView;
class Text;
class Toggle;
}  // namespace engine

namespace morvelle {

/// The store, opened with `Tuple::Create(page)`: 1 the coins tab, with the first-charge pack, the day packs,
/// the coin packs and the diamond exchange; 2 the diamonds tab. Each pack opens `UI_Popup_Payment`, which
/// reports a settled order back through `OnPaySuccess`.
class UI_Charge : public UIViewBase {
    COMPONENT(UI_Charge, UIViewBase)
public:
    Handle<Toggle> toggleCoins;
    Handle<Toggle> toggleDiamonds;
    Handle<Text> coinsCount;
    Handle<Text> diamondCount;
    int chargePointId = -1;  ///< The pack whose payment was opened last.
    Handle<ListView> mCoinsListView;
    Handle<ListView> mDiamondListView;
    int normalCoinChargeItemRows = 0;
    int specialCoinChargeItemRows = 0;
    int diamondChargeItemRows = 0;
    int diamondExchangeItemRows = 0;
    bool firstCharged = false;
    std::vector<ChargeItem> normalCoinChargePoints;
    std::vector<ChargeItem> specialCoinChargePoints;
    std::vector<ChargeItem> diamondChargePoints;

    void Init(int defaultPage);
    void Switching(Toggle& sender, bool isOn);
    ListItem* FillCoinsListByIndex(ListView& list, int index);
    ListItem* FillDiamondsListByIndex(ListView& list, int index);
    void OnRefreshCoinCount(const Message& message);
    void OnRefreshDiamondCount(const Message& message);
    /// The outcome of a settled order for `chargePointId`: 1 paid, anything else not.
    void OnPaySuccess(int status);
    /// Refreshes the lobby's mail badge once a day pack's first mail can be there.
    void T1();

protected:
    void OnCreate() override;
    void OnOpenViewBefore() override { Init(1); }
    void OnOpenViewBefore(const std::any& args) override;

private:
    void SortPacks();
    void CountRows();
    int CoinsListCount() const;
    ListItem* SpacerItem(ListView& list) const;
    void RecordPurchase();
};

}  // namespace morvelle
