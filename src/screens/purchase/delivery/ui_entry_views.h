#pragma once

#include "frame/ui_view_base.h"

namespace engine {
class InputField;
}

namespace morvelle {

class UI_TakeDeliveryApplication;

/// Remarks for the courier, written back to the delivery request below.
class UI_DeliveryRemarks : public UIViewBase {
    COMPONENT(UI_DeliveryRemarks, UIViewBase)

public:
    Handle<InputField> inputRemarks;

    void Done();

protected:
    void OnOpenViewBefore() override;
};

/// The fetch code, written back to the delivery request below.
class UI_FetchCode : public UIViewBase {
    COMPONENT(UI_FetchCode, UIViewBase)

public:
    Handle<InputField> inputFetchCode;

    void Done();

protected:
    void OnOpenViewBefore() override;
};

}  // namespace morvelle
