/*
 * Copies one winner's record into a row of the list: the whole record stays in data, the labels
 * get its name and its date without the year, and the avatar is requested by address.
 */
#include "play/ingame/dolluser_template.h"

#include "engine/core/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/player_name.h"
#include "scripting/network_assets_manager.h"

namespace morvelle {

DESCRIBE(DollUserTemplate, FIELDS(imgMain, txtName, txtTime))

void DollUserTemplate::FillData(const GetDollUsersItem& item) {
    data = item;
    txtName->text = PlayerName(item.name);
    txtTime->text = DateText::WithoutYear(item.date);
    if (!item.headimg.empty()) NetworkAssetsManager::ShowIn(*imgMain, item.headimg);
}

}  // namespace morvelle
