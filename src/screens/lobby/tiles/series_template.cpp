/*
 * Fills a tile with the name and picture of a series, and on a tap passes the stored record to the
 * home screen, which opens the list.
 */
#include "screens/lobby/tiles/series_template.h"

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(SeriesTemplate, FIELDS(data, imgMain, txtName, button))

void SeriesTemplate::OnCreate() {
    if (button) button->onClick.Listen({this, &SeriesTemplate::OnClickHandler});
}

void SeriesTemplate::FillData(const SeriesItem& item) {
    // The tap handler needs the whole record later, so the tile keeps its own copy.
    data = item;
    txtName->text = item.name;
    NetworkAssetsManager::ShowIn(*imgMain, DollServiceManager::Instance()->GetFullPath(item.image));
}

void SeriesTemplate::OnClickHandler() {
    Use<Analytics>().Event("点击系列", data.name);
    // Without a home view the tap is still counted but opens nothing.
    if (UI_Home* home = UIManager::Instance()->GetView<UI_Home>()) home->OpenSeriesDollListUI(data);
}

}  // namespace morvelle
