/*
 * Fills the store's tiles from pack and exchange records and reacts to their buttons. FillData
 * keeps the record and the store in the tile, and a later click works from those. The three pack
 * tiles all go through OpenPayment to the payment popup, while the exchange tile asks for
 * confirmation and then calls the server itself.
 */
#include "screens/purchase/store/charge_tiles.h"

#include <array>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/message_bus.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/price_texts.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/purchase/store/ui_charge.h"
#include "server/doll_service_manager.h"
#include "server/records/pack_kinds.h"

namespace morvelle {
namespace {

const Color kFirstChargeColor = Color::FromBytes(255, 124, 160);
const Color kOddDayPackColor = Color::FromBytes(225, 103, 255);
const Color kEvenDayPackColor = Color::FromBytes(255, 172, 12);

/// The largest pack that each heap of diamonds stands for; the last heap takes the rest. The heaps past 600
/// tell the large packs apart, which would otherwise share one chest.
constexpr std::array kDiamondHeapLimits{10, 60, 150, 300, 600, 1000, 3000, 6000};

/// Every pack tile opens the payment popup for its pack.
void OpenPayment(UI_Charge* store, int packId) {
    // Set before the popup opens, because the popup later hands the store only a status and not
    // the pack's id. Without a store the popup opens all the same.
    if (store) store->chargePointId = packId;
    // The popup reads its argument as a tuple of one int; another type would leave it without a
    // charge point.
    UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(packId));
    Use<Analytics>().Event("点击充值", std::to_string(packId));
}

}  // namespace

DESCRIBE(ChargeItemTemplate, FIELDS(data, uiCharge, btnCharge, txtCoins, txtPrice, txtDesc1, txtDesc2))
DESCRIBE(SpecialChargeItemTemplate, FIELDS(data, uiCharge, btnCharge, txtName, txtCoins, txtPrice, txtDesc1,
                                           txtDesc2, txtBubble, itemPrimaryColor))
DESCRIBE(DiamondChargeItemTemplate, FIELDS(data, uiCharge, btnCharge, iconDiamond, txtNum, txtPrice))
DESCRIBE(ExchangeByDiamondItemTemplate,
         FIELDS(data, uiCharge, btnExchange, txtCoins, txtPrice, txtDesc1, txtDesc2))

void ChargeItemTemplate::FillData(const ChargeItem& item, UI_Charge& store) {
    // The click handler reads the id from this member, so it does not depend on the caller's
    // record.
    data = item;
    uiCharge = &store;
    txtCoins->text = std::to_string(ShownCount(item));
    txtPrice->text = PriceText::Price(item.price);
    txtDesc1->text = item.desc1;
    txtDesc2->text = item.desc2;
    // Replacing instead of adding keeps one handler when a tile is filled again; a second one
    // would open the popup twice.
    btnCharge->onClick.Replace({this, &ChargeItemTemplate::OnPayClick});
}

void ChargeItemTemplate::OnPayClick() {
    OpenPayment(uiCharge.Get(), data.id);
}

void SpecialChargeItemTemplate::FillData(const ChargeItem& item, UI_Charge& store) {
    data = item;
    uiCharge = &store;
    txtName->text = item.name;
    txtCoins->text = std::to_string(ShownCount(item));
    txtPrice->text = PriceText::Price(item.price);
    // The first-charge pack shows its coin count and puts desc1 in the bubble. Other packs hide
    // the count, show both descriptions and use the bubble for a number of days.
    const bool firstCharge = item.id == FirstChargePack;
    txtCoins->node().Parent()->SetActive(firstCharge);
    txtDesc1->SetActive(!firstCharge);
    txtDesc2->SetActive(!firstCharge);
    if (firstCharge) {
        itemPrimaryColor = kFirstChargeColor;
        txtBubble->text = item.desc1;
    } else {
        // The colour follows the id's parity, so pack 7 gets the odd colour and pack 8 the even
        // one.
        itemPrimaryColor = item.id % 2 != 0 ? kOddDayPackColor : kEvenDayPackColor;
        txtDesc1->text = item.desc1;
        txtDesc2->text = item.desc2;
        // The shown count is read as days here: 30 gives "30 天".
        txtBubble->text = std::to_string(ShownCount(item)) + " 天";
    }
    // The tile's own Image is optional; the bubble and price are coloured either way.
    if (auto* tile = Get<Image>()) tile->color = itemPrimaryColor;
    txtBubble->color = itemPrimaryColor;
    txtPrice->color = itemPrimaryColor;
    btnCharge->onClick.Replace({this, &SpecialChargeItemTemplate::OnPayClick});
}

void SpecialChargeItemTemplate::OnPayClick() {
    OpenPayment(uiCharge.Get(), data.id);
}

// Limits are inclusive: 10 gives 0, 11 and 60 give 1, 6000 gives 7, and 6001 runs past the last
// limit to 8. Eight limits thus need nine icons, and a new limit needs another. The size test
// comes first so that the array is not read beyond its end.
int DiamondChargeItemTemplate::IconIndex(int diamonds) {
    int index = 0;
    while (index < static_cast<int>(kDiamondHeapLimits.size()) && diamonds > kDiamondHeapLimits[index])
        ++index;
    return index;
}

void DiamondChargeItemTemplate::FillData(const ChargeItem& item, UI_Charge& store) {
    data = item;
    uiCharge = &store;
    txtNum->text = std::to_string(ShownCount(item)) + " 钻石";
    txtPrice->text = PriceText::Price(item.price);
    btnCharge->onClick.Replace({this, &DiamondChargeItemTemplate::OnPayClick});
    const auto& icons = UIManager::Instance()->diamondIcons;
    const int index = IconIndex(ShownCount(item));
    // With fewer icons than heaps, the image keeps the sprite and size it already has.
    if (index < static_cast<int>(icons.size())) {
        iconDiamond->sprite = icons[index];
        // Follows the sprite change, since the native size is that of the current sprite.
        iconDiamond->SetNativeSize();
    }
}

void DiamondChargeItemTemplate::OnPayClick() {
    OpenPayment(uiCharge.Get(), data.id);
}

void ExchangeByDiamondItemTemplate::FillData(const ExchangeDetailItem& item, UI_Charge& store) {
    data = item;
    uiCharge = &store;
    txtCoins->text = std::to_string(item.item101);
    // The price is a number of diamonds, so it is not formatted as money.
    txtPrice->text = std::to_string(item.num);
    txtDesc1->text = item.desc1;
    txtDesc2->text = item.desc2;
    btnExchange->onClick.Replace({this, &ExchangeByDiamondItemTemplate::OnPayClick});
}

// Nothing is sent yet; Exchange runs from the confirmation's callback.
void ExchangeByDiamondItemTemplate::OnPayClick() {
    CallManager::Instance()->Confirm("确定要使用钻石兑换金币吗？",
                                     {this, &ExchangeByDiamondItemTemplate::Exchange});
}

void ExchangeByDiamondItemTemplate::Exchange() {
    // The answer goes to the store, which lowers the overlay also when it closes first.
    UI_Charge* store = uiCharge.Get();
    // The store may have gone while the question was open, and then nothing is sent.
    if (!store) return;
    Use<Analytics>().Event("钻石兑换金币", std::to_string(data.id));
    // Raised before the request, and lowered by both the success and the failure callback.
    store->SetBusy(true);
    DollServiceManager::Instance()->ExchangeDiamond(
        data.id,
        {store,
         [store] {
             store->SetBusy(false);
             // An exchange changes both balances, so both displays are told to refresh; a failure
             // sends neither message.
             Messages().Send("RefreshCoinCount");
             Messages().Send("RefreshDiamondCount");
         }},
        {store, [store](int code) {
             store->SetBusy(false);
             // Only a shortage of diamonds has its own message; every other code gives the general
             // one.
             const bool shortOfDiamonds = code == DollServiceManager::insufficientDiamondErrorCode;
             CallManager::Instance()->Tell(shortOfDiamonds ? "钻石不足" : "兑换失败");
         }});
}

}  // namespace morvelle
