/*
 * Fills a chip with a doll's shortened name and its picture; FillData also keeps the record, while
 * Show alone leaves data as it was.
 */
#include "screens/purchase/delivery/selected_shipping_item_template.h"

#include "engine/core/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/text_width.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(SelectedShippingItemTemplate, FIELDS(imgMain, txtName))

namespace {

constexpr int kNameLimit = 180;
constexpr int kNameCut = 160;

}  // namespace

void SelectedShippingItemTemplate::FillData(const std::shared_ptr<CatchHistoryItem>& item) {
    // The item must not be null, as it is read at once. The chip shares its ownership, so the
    // record lives at least as long as the chip holds it.
    data = item;
    Show(item->name, item->image);
}

void SelectedShippingItemTemplate::Show(const std::string& name, const std::string& image) {
    txtName->text = TextWidth::Shorten(*txtName, name, kNameLimit, kNameCut);
    NetworkAssetsManager::ShowIn(*imgMain, DollServiceManager::Instance()->GetFullPath(image));
}

}  // namespace morvelle
