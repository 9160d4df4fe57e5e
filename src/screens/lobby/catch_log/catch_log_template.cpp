/*
 * Fills one history row from a catch record and leads back to that record's machine. The record is
 * kept in the row because the button's handler reads the machine id from it when tapped, long
 * after FillData has returned.
 */
#include "screens/lobby/catch_log/catch_log_template.h"

#include "engine/core/describe.h"
#include "frame/date_texts.h"
#include "frame/ui_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(CatchLogTemplate, FIELDS(imgMain, txtTitle, txtLastCatchTime, txtStock, potentialAction))

void CatchLogTemplate::OnCreate() {
    potentialAction->onClick.Listen({this, &CatchLogTemplate::GoToDoll});
}

void CatchLogTemplate::FillData(std::shared_ptr<CatchHistoryItem> item) {
    data = std::move(item);
    txtTitle->text = data->name;
    ShowLastCatchTime(data->date);
    if (data->active != 0) {
        txtStock->text = std::to_string(data->remain);
    } else {
        txtStock->text = "0";
        // Nothing here turns the button back on or restores its label, so FillData expects a fresh
        // row.
        potentialAction->interactable = false;
        potentialAction->node().GetInChildren<Text>()->text = "已过期";
    }
    // The picture comes in through the callback; the row's texts do not wait for it.
    NetworkAssetsManager::Instance()->SetAsyncTexture(
        DollServiceManager::Instance()->GetFullPath(data->image),
        {this, [this](TexturePtr picture) { imgMain->texture = std::move(picture); }});
}

void CatchLogTemplate::ShowLastCatchTime(DateTime dateTime) {
    txtLastCatchTime->text = DateText::ToSecond(dateTime);
}

void CatchLogTemplate::GoToDoll() {
    // Without a lobby view the tap does nothing.
    if (UI_Home* lobby = UIManager::Instance()->GetView<UI_Home>()) lobby->GoToDoll(data->dollId);
}

}  // namespace morvelle
