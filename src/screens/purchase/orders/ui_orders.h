#pragma once

#include "frame/ui_view_base.h"
#include "server/records/delivery.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace morvelle {

/// One order of the list; a tap opens its detail.
class OrderTemplate : public Component {
    COMPONENT(OrderTemplate, Component)

public:
    Handle<Text> txtId;
    Handle<Text> txtDateTime;
    Handle<Text> txtStatus;
    Handle<Button> self;

    void FillData(const GetFetchHistoryItem& order);
    void OnSelfClick();

    GetFetchHistoryItem data;

protected:
    void OnCreate() override;
};

/// The player's shipping orders, newest first.
class UI_Orders : public UIViewBase {
    COMPONENT(UI_Orders, UIViewBase)

public:
    Handle<ScrollRect> scrollRect;
    Handle<OrderTemplate> rowTemplate;  ///< The hidden row "OrderTemplate".
    Handle<Node> loadingIndicator;
    Handle<Node> noOrder;  ///< Shown when the player has no order yet.
    Handle<Node> endMark;  ///< Optional: closes a list of orders, under its last row.

protected:
    void OnOpenViewAfter() override;

private:
    void ShowOrders(std::vector<GetFetchHistoryItem> orders);
};

}  // namespace morvelle
