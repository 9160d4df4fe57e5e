/*
 * Opening the view fetches the order history, and ShowOrders turns the answer into rows. Each row
 * keeps its own copy of its order and hands it to the detail view on a tap, so the detail opens
 * without another request.
 */
#include "screens/purchase/orders/ui_orders.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/rows.h"
#include "frame/ui_manager.h"
#include "screens/purchase/orders/order_state.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(OrderTemplate, FIELDS(txtId, txtDateTime, txtStatus, self))
DESCRIBE(UI_Orders, FIELDS(scrollRect, rowTemplate, loadingIndicator, noOrder, endMark))

void OrderTemplate::OnCreate() {
    self->onClick.Listen({this, &OrderTemplate::OnSelfClick});
}

void OrderTemplate::FillData(const GetFetchHistoryItem& order) {
    data = order;
    txtId->text = "订单号：" + std::to_string(order.id);
    txtDateTime->text = DateText::ToSecond(order.date);
    OrderState::Show(*txtStatus, order.status);
}

void OrderTemplate::OnSelfClick() {
    UIManager::Instance()->OpenView("UI/UI_OrderDetail", Tuple::Create(data));
}

void UI_Orders::OnOpenViewAfter() {
    DollServiceManager::Instance()->GetFetchHistory(
        0, {this, [this](const std::vector<GetFetchHistoryItem>& orders) { ShowOrders(orders); }});
}

void UI_Orders::ShowOrders(std::vector<GetFetchHistoryItem> orders) {
    rowTemplate->SetActive(false);
    // The parameter is a copy, so it can be reversed in place. An answer with orders 7, 8, 9 is
    // listed as 9, 8, 7.
    std::ranges::reverse(orders);
    for (const GetFetchHistoryItem& order : orders) AddRow(*rowTemplate, std::to_string(order.id), order);
    // This has to follow the loop, since the mark is placed under the last row that the loop
    // added.
    if (endMark) ShowUnderLastRow(*endMark, !orders.empty());
    noOrder->SetActive(orders.empty());
    loadingIndicator->SetActive(false);
}

}  // namespace morvelle
