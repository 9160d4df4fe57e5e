/*
 * Narrows the view below by a cast, so another kind of screen, or none, gives null.
 */
#include "screens/purchase/delivery/delivery_request.h"

#include "screens/purchase/delivery/ui_take_delivery_application.h"

namespace morvelle {

UI_TakeDeliveryApplication* RequestBelow(const UIViewBase& view) {
    return dynamic_cast<UI_TakeDeliveryApplication*>(UIManager::Instance()->ViewBelow(view));
}

}  // namespace morvelle
