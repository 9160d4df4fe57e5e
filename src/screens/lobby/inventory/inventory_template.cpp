/*
 * Fills one inventory tile from a shared catch record and sends a tap on it to a screen chosen by
 * the record's status. Stored and exchanged dolls go straight to the detail view with the record
 * itself, while fetched ones first need their order looked up on the server.
 */
#include "screens/lobby/inventory/inventory_template.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(InventoryTemplate, FIELDS(imgMain, txtTitle, txtCatchTime, fetchedFlag, exchangedFlag, self))

void InventoryTemplate::Init() {
    self->onClick.Replace({this, &InventoryTemplate::OnSelfClick});
}

// Keeps the shared record rather than a copy, so a status changed on the detail screen is what the
// next tap reads. The two flags are set only here and follow such a change when the row is filled
// again.
void InventoryTemplate::FillData(std::shared_ptr<CatchHistoryItem> item) {
    data = std::move(item);
    fetchedFlag->SetActive(data->status == 2 || data->status == 3);
    exchangedFlag->SetActive(data->status == 4 || data->status == 5);
    txtTitle->text = data->name;
    txtCatchTime->text = DateText::ToSecond(data->date);
    NetworkAssetsManager::ShowIn(*imgMain, DollServiceManager::Instance()->GetFullPath(data->image));
}

void InventoryTemplate::OnSelfClick() {
    if (!data) return;
    Use<Analytics>().Event("背包中点击娃娃", data->name);
    // Status 6 opens the detail although it raises neither flag; a status not listed is ignored.
    switch (data->status) {
        case 1:
        case 4:
        case 5:
        case 6: UIManager::Instance()->OpenView("UI/UI_CatchedDollDetail", Tuple::Create(data)); break;
        case 2:
        case 3: OpenOrder(data->id); break;
        default: break;
    }
}

void InventoryTemplate::OpenOrder(int catchId) {
    // The overlay is taken in this tile's name, and both callbacks release it under the same name.
    UIRoot::Instance()->SetBusy(true, this);
    DollServiceManager::Instance()->GetFetchHistory(
        catchId,
        {this,
         [this](const std::vector<GetFetchHistoryItem>& orders) {
             UIRoot::Instance()->ReleaseBusy(*this);
             // One catch should have one order; with none or several, no view is opened.
             if (orders.size() != 1) {
                 Log::Info("Error");
                 return;
             }
             UIManager::Instance()->OpenView("UI/UI_OrderDetail", Tuple::Create(orders.front()));
         }},
        // The overlay must come down however the lookup ends; the server's own refusals are told as usual.
        {this, [this](int code) {
             UIRoot::Instance()->ReleaseBusy(*this);
             // A network error gets no message from here.
             if (code != DollServiceManager::networkErrorCode)
                 DollServiceManager::Instance()->HandleErrorCode(code);
         }});
}

}  // namespace morvelle
