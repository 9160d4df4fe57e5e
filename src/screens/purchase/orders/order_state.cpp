/*
 * Sets an order's label and colour together, so they can't disagree; any status but
 * kAwaitingShipment reads as shipped.
 */
#include "screens/purchase/orders/order_state.h"

#include "engine/ui/text.h"

namespace morvelle::OrderState {

void Show(Text& text, int status) {
    const bool waiting = status == kAwaitingShipment;
    text.text = waiting ? "待发货" : "已发货";
    text.color = waiting ? Color::FromBytes(255, 45, 85, 255) : Color::FromBytes(76, 217, 100, 255);
}

}  // namespace morvelle::OrderState
