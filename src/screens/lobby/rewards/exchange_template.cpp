/*
 * Shows one entry of the points shop and buys it. FillData turns a record into icon, title and
 * price and keeps a copy in `data`, which Exchange and its callbacks read later, so a row has to
 * be filled before its button is used. Exchange marks the popup busy until UseHeart reports
 * success or failure, and a success also sends messages that ask for the displayed counts to be
 * refreshed.
 */
#include "screens/lobby/rewards/exchange_template.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_view_base.h"
#include "host/call_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(ExchangeTemplate, FIELDS(imgIcon, txtTitle, txtPrice, btnExchange, configs), ACTIONS(Exchange))

int ExchangeTemplate::GetItemLevel(int itemId, int num) {
    if (itemId == ItemFreeShippingStamp) return num <= 2 ? 0 : 1;
    if (itemId != ItemCoins || num <= 50 || num > 500) return 0;
    // Coins from 51 to 500 climb one level per hundred: 51 and 100 give 1, 101 gives 2, 500 gives
    // 5. Taking one off first keeps a round hundred in the lower level.
    return (num - 1) / 100 + 1;
}

void ExchangeTemplate::FillData(const ExchangeDetailItem& item) {
    data = item;
    // Coins win if a record holds both kinds; the coupon amount counts only when there are no
    // coins.
    const bool coins = item.item101 >= 1;
    const int itemId = coins ? ItemCoins : ItemFreeShippingStamp;
    const int amount = coins ? item.item101 : item.item102;

    const auto config = std::ranges::find(configs, itemId, &ExchangeTemplateConfigs::itemId);
    // Without a config for the item, icon and title keep their earlier content, while the price is
    // still set.
    if (config != configs.end()) {
        const size_t level = static_cast<size_t>(GetItemLevel(itemId, amount));
        // A level with no configured sprite hides the icon instead of reading past the list.
        imgIcon->sprite = level < config->sprites.size() ? config->sprites[level] : nullptr;
        imgIcon->SetActive(imgIcon->sprite != nullptr);
        if (imgIcon->sprite) imgIcon->SetNativeSize();
        txtTitle->text = std::to_string(amount) + " " + config->classifier + config->name;
    }
    txtPrice->text = std::to_string(item.num);
}

void ExchangeTemplate::Exchange() {
    // Compares with the points held by the session, so a purchase that is plainly too dear sends
    // no request; having exactly the price is enough.
    if (DollServiceManager::Instance()->heart < data.num) {
        CallManager::Instance()->Tell("积分不足，请先赢取更多积分。");
        return;
    }
    const char* key = data.item101 != 0 ? "item101" : data.item102 != 0 ? "item102" : "item101";
    const std::string entry = std::to_string(data.id);
    Use<Analytics>().Event("积分兑换", entry);
    SetBusy(true);
    DollServiceManager::Instance()->UseHeart(data.id, key, {this, &ExchangeTemplate::OnExchanged},
                                             {this, [this] {
                                                  SetBusy(false);
                                                  CallManager::Instance()->Tell("兑换失败");
                                              }});
}

void ExchangeTemplate::SetBusy(bool busy) const {
    // The popup holds the overlay, so that it goes down with the popup.
    if (auto* view = node().GetInParents<UIViewBase>()) view->SetBusy(busy);
}

void ExchangeTemplate::OnExchanged() {
    SetBusy(false);
    Use<Analytics>().Event("兑换成功", std::to_string(data.id));
    CallManager::Instance()->Tell("兑换成功");
    Messages().Send("RefreshCoinCount", *this);
    // UI_Popup_Exchange listens for this one and reads the points from the session again.
    Messages().Send("RefreshHeartCount", *this);
}

}  // namespace morvelle
