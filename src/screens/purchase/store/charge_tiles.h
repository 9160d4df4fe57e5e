#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/account.h"
#include "server/records/pay.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The tiles of the store, two to a row. Rows are reused, so `FillData` rewires each button.
namespace morvelle {

class UI_Charge;

/// A coin pack.
class ChargeItemTemplate : public Component {
    COMPONENT(ChargeItemTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;
    ChargeItem data;
    Handle<UI_Charge> uiCharge;
    Handle<Button> btnCharge;
    Handle<Text> txtCoins;
    Handle<Text> txtPrice;
    Handle<Text> txtDesc1;
    Handle<Text> txtDesc2;

    void FillData(const ChargeItem& item, UI_Charge& store);
    void OnPayClick();
};

/// The first-charge pack or a day pack, on a wide tile of its own colour.
class SpecialChargeItemTemplate : public Component {
    COMPONENT(SpecialChargeItemTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;
    ChargeItem data;
    Handle<UI_Charge> uiCharge;
    Handle<Button> btnCharge;
    Handle<Text> txtName;
    Handle<Text> txtCoins;
    Handle<Text> txtPrice;
    Handle<Text> txtDesc1;
    Handle<Text> txtDesc2;
    Handle<Text> txtBubble;
    Color itemPrimaryColor;

    void FillData(const ChargeItem& item, UI_Charge& store);
    void OnPayClick();
};

/// A diamond pack, with a heap of diamonds that grows with it.
class DiamondChargeItemTemplate : public Component {
    COMPONENT(DiamondChargeItemTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;
    ChargeItem data;
    Handle<UI_Charge> uiCharge;
    Handle<Button> btnCharge;
    Handle<Image> iconDiamond;
    Handle<Text> txtNum;
    Handle<Text> txtPrice;

    void FillData(const ChargeItem& item, UI_Charge& store);
    void OnPayClick();
    /// Which of the heaps a pack of `diamonds` shows, the smallest first.
    static int IconIndex(int diamonds);
};

/// Coins bought with diamonds, at once and without a pay kit.
class ExchangeByDiamondItemTemplate : public Component {
    COMPONENT(ExchangeByDiamondItemTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;
    ExchangeDetailItem data;
    Handle<UI_Charge> uiCharge;
    Handle<Button> btnExchange;
    Handle<Text> txtCoins;
    Handle<Text> txtPrice;
    Handle<Text> txtDesc1;
    Handle<Text> txtDesc2;

    void FillData(const ExchangeDetailItem& item, UI_Charge& store);
    void OnPayClick();

private:
    void Exchange();
};

}  // namespace morvelle
