/*
 * Fills a machine's tile and opens the matching screen when it is tapped. FillData keeps a copy of
 * the record and sets the price, stock and machine flag by kind, then the tag, picture and cover
 * mask. A tap reads that copy, turns away a machine without stock and passes the rest to
 * OpenMachine. Tiles are filled again for other machines, so what one kind hides another has to
 * show again.
 */
#include "screens/lobby/tiles/doll_template.h"

#include <fmt/core.h>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "play/gacha/ui_in_game_gacha.h"
#include "play/ingame/ui_in_game.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(DollTemplate,
         FIELDS(data, imgMain, imgCoverMask, txtName, txtCost, iconCost, txtStock, tagType,
                gameObjMachineFlag, imgMachineFlagBG, imgMachineFlag, txtMachineType, emptyTexture, button))

namespace {

constexpr Vec2 kGoldIconSize{44, 44};
constexpr Vec2 kDiamondIconSize{45.6f, 38.4f};
constexpr float kPictureSide = 480;

}  // namespace

bool DollTemplate::IsPlaying() {
    UIManager& views = *UIManager::Instance();
    return views.GetView<UI_InGame>() || views.GetView<UI_InGame_Gacha>();
}

void DollTemplate::OnCreate() {
    if (button) button->onClick.Listen({this, &DollTemplate::OnClickHandler});
}

void DollTemplate::Init() {
    if (!button) return;
    // OnCreate may have added the same listener already. Clearing first keeps one tap from running
    // the handler twice, but it also removes listeners that others have added to this button.
    button->onClick.Clear();
    button->onClick.Listen({this, &DollTemplate::OnClickHandler});
}

void DollTemplate::FillData(const DollItem& item) {
    data = item;
    txtName->text = item.name;
    txtStock->text = "库存：" + std::to_string(item.remain);
    // Each case settles the visibility of price, stock and flag, since a reused tile still has the
    // state of its former machine. A new kind must do the same.
    switch (item.machineType) {
        case CoinMachine:
            ShowPrice(item.cost());
            txtStock->SetActive(true);
            gameObjMachineFlag->SetActive(false);
            break;
        case CapsuleMachine:
            ShowPrice(item.cost());
            txtStock->SetActive(false);
            ShowMachineFlag(0, "扭蛋机");
            break;
        case SureCatchMachine:
            ShowPrice(item.cost());
            txtStock->SetActive(true);
            ShowMachineFlag(1, "100%强抓");
            break;
        case WebPageMachine:
        default:
            // A web page has no price, and of a kind that this version does not know neither the price nor
            // its currency can be told: the tile shows the name and the picture alone, not what the machine
            // that the reused row showed before cost.
            txtCost->SetActive(false);
            iconCost->SetActive(false);
            txtStock->SetActive(false);
            gameObjMachineFlag->SetActive(false);
            break;
    }
    ShowTag();
    // The placeholder replaces the former machine's picture and has to be set before the request
    // below, or it could cover the new picture.
    imgMain->sprite = emptyTexture;
    imgMain->rect().SetSize(Vec2(kPictureSide));
    NetworkAssetsManager::ShowIn(*imgMain, DollServiceManager::Instance()->GetFullPath(item.image));
    ShowCoverMask();
}

void DollTemplate::ShowPrice(const PriceText::Cost& cost) {
    // Text and icon are switched on again here because a web page machine may have hidden them in
    // this tile.
    txtCost->SetActive(true);
    txtCost->text = std::to_string(cost.amount);
    iconCost->SetActive(true);
    iconCost->sprite = UIManager::Instance()->CurrencyIcon(cost.currency);
    iconCost->rect().SetSize(cost.currency == PriceText::Currency::kDiamonds ? kDiamondIconSize
                                                                             : kGoldIconSize);
}

void DollTemplate::ShowMachineFlag(int index, const std::string& label) {
    UIManager& views = *UIManager::Instance();
    gameObjMachineFlag->SetActive(true);
    // Icon and background lists are checked separately, as their lengths may differ. With a single
    // icon, index 1 sets no icon, yet the label is still written.
    if (index < static_cast<int>(views.iconMachineFlags.size())) {
        imgMachineFlag->sprite = views.iconMachineFlags[index];
        imgMachineFlag->SetNativeSize();
    }
    if (index < static_cast<int>(views.bgMachineFlags.size()))
        imgMachineFlagBG->sprite = views.bgMachineFlags[index];
    txtMachineType->text = label;
}

void DollTemplate::ShowTag() {
    const auto& tags = UIManager::Instance()->iconTags;
    if (data.tagType < 0 || data.tagType >= static_cast<int>(tags.size())) return;
    tagType->sprite = tags[data.tagType];
    // A null entry in the list switches the tag image off, and the native size is taken only when
    // there is a sprite to measure.
    tagType->SetEnabled(tagType->sprite != nullptr);
    if (tagType->sprite) tagType->SetNativeSize();
}

void DollTemplate::ShowCoverMask() {
    const TexturePtr& mask = DollServiceManager::Instance()->coverMask;
    // Both conditions are needed: the machine asks for the mask, and the mask picture is there.
    // Otherwise the overlay is hidden, which also clears it from a reused tile.
    const bool shown = data.dollConfig().useCoverMask && mask;
    imgCoverMask->SetActive(shown);
    if (shown) imgCoverMask->sprite = mask;
}

void DollTemplate::OnClickHandler() {
    // Sent before the stock check, so taps on sold-out machines are counted too.
    Use<Analytics>().Event("点击娃娃", data.name);
    // Checked before the kind is looked at, so it holds for web page machines as well.
    if (data.remain <= 0) {
        CallManager::Instance()->Tell(
            fmt::format("『{}』已经被抓光了呢，请选择其它种类的娃娃吧，(๑•ᴗ•๑)。", data.name));
        return;
    }
    OpenMachine(data);
}

// Works on the record it is given and not on a tile, so it can be called without one. It does not
// look at the stock; that check belongs to the tap handler.
void DollTemplate::OpenMachine(const DollItem& machine) {
    UIManager& views = *UIManager::Instance();
    switch (machine.machineType) {
        case CoinMachine:
        case SureCatchMachine:
            // Either play screen blocks both kinds: while the capsule screen is up, a coin machine
            // does not open. Web pages are not held back by this check.
            if (!IsPlaying()) views.OpenView("UI/UI_InGame", Tuple::Create(machine));
            break;
        case CapsuleMachine:
            if (!IsPlaying()) views.OpenView("UI/UI_InGame_Gacha", Tuple::Create(machine));
            break;
        case WebPageMachine: {
            // A web page machine whose configuration has no address opens nothing.
            const std::string address = machine.dollConfig().url;
            if (!address.empty()) views.OpenView("UI/UI_Webview", Tuple::Create(machine.name, address));
            break;
        }
        default: break;
    }
}

}  // namespace morvelle
