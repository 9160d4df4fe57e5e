#pragma once

#include "engine/assets/texture.h"
#include "frame/ui_view_base.h"
#include "server/records/address.h"

namespace engine {
class Button;
class Image;
class Text;
struct Message;
}  // namespace engine

namespace morvelle {

class SelectedShippingItemTemplate;

/// The form that asks for stored dolls to be shipped: the dolls, the current address, a free-shipping coupon
/// or else the postage, remarks and the fetch code. Its rows open the screens that make each choice.
class UI_TakeDeliveryApplication : public UIViewBase {
    COMPONENT(UI_TakeDeliveryApplication, UIViewBase)

public:
    std::vector<Handle<Node>> elementsWithAddress;
    std::vector<Handle<Node>> elementsWithoutAddress;
    Handle<Text> txtAddress;
    Handle<Text> txtContact;
    Handle<Text> txtPhone;
    Handle<Node> shippingSpace;
    Handle<Node> selectedShippingItems;
    Handle<SelectedShippingItemTemplate> chipTemplate;  ///< "SelectedShippingItemTemplate" in the row.
    Handle<Button> btnSubmit;
    Handle<Image> imgSubmit;  ///< The image of `btnSubmit`.
    TexturePtr submitOK;
    TexturePtr submitNotOK;
    Handle<Text> textSelectedShippingItemTip;
    int postageFee = 0;  ///< In yuan.
    int chargePointId = 2003;
    Handle<Button> btnCoupon;
    Handle<Text> txtCouponLabel;
    Handle<Text> txtPostage;      ///< What is left to pay.
    Handle<Text> txtFullPostage;  ///< The postage that a coupon pays.
    Handle<Node> couponUsedMark;
    Handle<Button> btnFetchCode;
    Handle<Text> txtFetchCode;
    Handle<Node> spaceFetchCode;
    Handle<Button> btnRemarks;
    Handle<Text> txtRemarks;

    int couponId() const { return m_CouponId; }
    void couponId(int value);
    std::string remarks() const;
    void remarks(const std::string& value);
    std::string fetchCode() const;
    void fetchCode(const std::string& value);
    const std::vector<int>& catchIdList() const { return m_DollIdList; }
    void catchIdList(std::vector<int> value);

    void RefreshUI();
    void RefreshPostageDesc();
    void ValidateSubmit();
    void NewAddress();
    void ConfirmFetch();
    /// Sends the order; the payment popup calls it once the postage is paid.
    void DoFetch();

    int m_CouponId = 0;
    std::string m_FetchCode;
    std::string m_Remarks;
    std::vector<int> m_DollIdList;
    std::optional<AddrItem> addrItem;
    bool isValidated = false;
    std::string tips;

protected:
    void OnCreate() override;
    void OnOpenViewBefore() override;

private:
    void OnRefreshAddresses(const Message& message);
    void ShowChosenDolls();
    /// Ships on postage that the server says is paid, once it has been asked about the postage orders on
    /// their way; pays anew unless a kit said it took the money for one of them.
    void ShipOnPaidPostage();
    void PayPostage();
    void OnFetched();
    /// The server refused a shipment: postage remembered as paid is no longer held for it.
    void OnShipmentRefused();
    void ShowOrder(int catchId);

    bool sent_ = false;  ///< The server has taken the shipping order; the form never sends another.
};

}  // namespace morvelle
