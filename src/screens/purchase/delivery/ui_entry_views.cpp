/*
 * Two text screens over the delivery request: each copies the request's text into its field on
 * opening and writes it back on Done, so leaving without Done keeps the old text.
 */
#include "screens/purchase/delivery/ui_entry_views.h"

#include "engine/core/describe.h"
#include "engine/ui/controls/input_field.h"
#include "screens/purchase/delivery/delivery_request.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"

namespace morvelle {

DESCRIBE(UI_DeliveryRemarks, FIELDS(inputRemarks), ACTIONS(Done))
DESCRIBE(UI_FetchCode, FIELDS(inputFetchCode), ACTIONS(Done))

void UI_DeliveryRemarks::OnOpenViewBefore() {
    if (auto* request = RequestBelow(*this)) inputRemarks->SetText(request->remarks());
}

void UI_DeliveryRemarks::Done() {
    auto* request = RequestBelow(*this);
    // The request is looked up again here; when it is not directly below, nothing is written and
    // the screen stays open.
    if (!request) return;
    request->remarks(inputRemarks->GetText());
    Close(true);
}

void UI_FetchCode::OnOpenViewBefore() {
    if (auto* request = RequestBelow(*this)) inputFetchCode->SetText(request->fetchCode());
}

void UI_FetchCode::Done() {
    auto* request = RequestBelow(*this);
    if (!request) return;
    request->fetchCode(inputFetchCode->GetText());
    Close(true);
}

}  // namespace morvelle
