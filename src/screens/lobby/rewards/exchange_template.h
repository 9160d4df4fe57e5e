#pragma once

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/account.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// How the points shop shows one kind of item.
struct ExchangeTemplateConfigs {
    int itemId = 0;                   ///< 101 coins or 102 free-shipping coupons.
    std::vector<TexturePtr> sprites;  ///< By the level of `ExchangeTemplate::GetItemLevel`.
    std::string classifier;           ///< The measure word after the amount.
    std::string name;
    RECORD(ExchangeTemplateConfigs, itemId, sprites, classifier, name)
};

/// One entry of the points shop, bought with points.
class ExchangeTemplate : public Component {
    COMPONENT(ExchangeTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;

    ExchangeDetailItem data;
    Handle<Image> imgIcon;
    Handle<Text> txtTitle;
    Handle<Text> txtPrice;
    Handle<Button> btnExchange;
    std::vector<ExchangeTemplateConfigs> configs;

    void FillData(const ExchangeDetailItem& item);
    void Exchange();

    /// Which of an item's icons stands for that amount: more coins, a bigger heap, up to 500.
    static int GetItemLevel(int itemId, int num);

private:
    void SetBusy(bool busy) const;
    void OnExchanged();
};

}  // namespace morvelle
