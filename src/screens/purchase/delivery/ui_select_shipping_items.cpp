/*
 * Lists the stored dolls as tappable rows and hands the chosen ids to the delivery request open
 * below. A row starts chosen when the request already holds its id, and a tap then flips only the
 * row's own flag. The request changes only in Done, which gathers the flagged rows.
 */
#include "screens/purchase/delivery/ui_select_shipping_items.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/rows.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/purchase/delivery/delivery_request.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(ShippingItemTemplate,
         FIELDS(imgFlag, selectedFlag, unselectedFlag, imgMain, txtName, txtDateTime, self, isSelected))
DESCRIBE(UI_SelectShippingItems, FIELDS(shippingList, rowTemplate), ACTIONS(Done))

namespace {

constexpr size_t kMostDolls = 36;

}  // namespace

void ShippingItemTemplate::OnCreate() {
    self->onClick.Listen({this, &ShippingItemTemplate::OnSelfClick});
    ShowFlag();
}

void ShippingItemTemplate::FillData(const std::shared_ptr<CatchHistoryItem>& item) {
    data = item;
    txtName->text = item->name;
    txtDateTime->text = DateText::ToMinute(item->date);
    NetworkAssetsManager::ShowIn(*imgMain, DollServiceManager::Instance()->GetFullPath(item->image));
    const auto* request = UIManager::Instance()->GetView<UI_TakeDeliveryApplication>();
    // Without an open request the row simply starts unchosen.
    isSelected = request && std::ranges::count(request->catchIdList(), item->id) > 0;
    ShowFlag();
}

void ShippingItemTemplate::OnSelfClick() {
    isSelected = !isSelected;
    ShowFlag();
}

void ShippingItemTemplate::ShowFlag() {
    imgFlag->sprite = isSelected ? selectedFlag : unselectedFlag;
}

void UI_SelectShippingItems::OnOpenViewAfter() {
    rowTemplate->SetActive(false);
    for (const auto& doll : DollServiceManager::Instance()->catchedHistoryList) {
        // StoredDoll in the request applies the same status test, so an id chosen here can be
        // found there.
        if (doll && doll->status == 1)
            AddRow(*rowTemplate, doll->name + "_" + std::to_string(doll->id), doll);
    }
}

void UI_SelectShippingItems::Done() {
    auto* request = RequestBelow(*this);
    if (!request) return;
    std::vector<int> chosen;
    for (const auto* row : shippingList->content->GetAllInChildren<ShippingItemTemplate>()) {
        if (row->isSelected && row->data) chosen.push_back(row->data->id);
    }
    // Checked before the request is touched, so a refusal keeps both the old choice and this list:
    // 36 rows pass, 37 do not. The message spells the limit out and must change with it.
    if (chosen.size() > kMostDolls) {
        CallManager::Instance()->Tell("单次最多只能提取36个娃娃。");
        return;
    }
    // The setter stores and validates but draws nothing; RefreshUI brings the chips and the count
    // up to date.
    request->catchIdList(std::move(chosen));
    request->ValidateSubmit();
    request->RefreshUI();
    Close(true);
}

}  // namespace morvelle
