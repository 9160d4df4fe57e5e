#pragma once

#include "frame/ui_view_base.h"
#include "server/records/delivery.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// A doll that an order ships.
class ShippedItemTemplate : public Component {
    COMPONENT(ShippedItemTemplate, Component)

public:
    Handle<Image> imgMain;
    Handle<Text> txtName;

    void FillData(const FetchedDollItem& doll);

    FetchedDollItem data;
};

/// One order: its number, time, state, courier, address, dolls and remarks. Opened over a delivery request
/// that has just made the order, it takes the request's place and puts the order list below itself.
class UI_OrderDetail : public UIViewBase {
    COMPONENT(UI_OrderDetail, UIViewBase)

public:
    Handle<Text> txtOrderId;
    Handle<Text> txtCreatedTime;
    Handle<Text> txtStatus;
    Handle<Text> txtDelivertyName;
    Handle<Text> txtDelivertyNum;
    Handle<Text> txtAddress;
    Handle<Text> txtContact;
    Handle<Text> txtPhone;
    Handle<Node> shippedItems;
    Handle<ShippedItemTemplate> rowTemplate;  ///< The hidden row "ShippedItemTemplate".
    Handle<Text> txtRemarks;

    void Back(bool playAnimation) override { UIViewBase::Back(playAnimation); }

    GetFetchHistoryItem data;

protected:
    void OnOpenViewBefore(const std::any& args) override;
    void OnOpenViewAfter(const std::any& args) override;

private:
    void Fill();
    /// The remarks box grows with its text, once the text has been laid out.
    Routine FitRemarksBox();
    void ReplaceRequestByOrders();
};

}  // namespace morvelle
