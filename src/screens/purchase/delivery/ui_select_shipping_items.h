#pragma once

#include <memory>

#include "engine/assets/texture.h"
#include "frame/ui_view_base.h"
#include "server/records/history.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace morvelle {

/// A doll in storage that a tap chooses for shipping, or leaves again.
class ShippingItemTemplate : public Component {
    COMPONENT(ShippingItemTemplate, Component)

public:
    Handle<Image> imgFlag;
    TexturePtr selectedFlag;
    TexturePtr unselectedFlag;
    Handle<Image> imgMain;
    Handle<Text> txtName;
    Handle<Text> txtDateTime;
    Handle<Button> self;
    bool isSelected = false;

    void FillData(const std::shared_ptr<CatchHistoryItem>& item);
    void OnSelfClick();

    std::shared_ptr<CatchHistoryItem> data;

protected:
    void OnCreate() override;

private:
    void ShowFlag();
};

/// The stored dolls, from which the delivery request's are chosen.
class UI_SelectShippingItems : public UIViewBase {
    COMPONENT(UI_SelectShippingItems, UIViewBase)

public:
    Handle<ScrollRect> shippingList;
    Handle<ShippingItemTemplate> rowTemplate;  ///< The hidden row "ShippingItemTemplate".

    void Done();

protected:
    void OnOpenViewAfter() override;
};

}  // namespace morvelle
