/*
 * Gathers what a shipment needs and carries it through to the order. Each change of address, dolls
 * or fetch code runs ValidateSubmit again, which keeps the verdict and the tip that ConfirmFetch
 * acts on. A submit first has the server check the fetch code, then goes straight to DoFetch with
 * a coupon, or through the postage orders and perhaps the payment popup without one. A successful
 * DoFetch marks the form as sent, uses up the coupon or paid postage, and looks the new order up
 * to show it. The steps in between are server answers, so the busy state spans several methods.
 */
#include "screens/purchase/delivery/ui_take_delivery_application.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/core/message_bus.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/address_texts.h"
#include "frame/extensions_string.h"
#include "frame/extensions_transform.h"
#include "frame/game_manager.h"
#include "frame/price_texts.h"
#include "frame/rows.h"
#include "frame/text_width.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/purchase/delivery/postage.h"
#include "screens/purchase/delivery/selected_shipping_item_template.h"
#include "screens/purchase/payment/order_keeper.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_TakeDeliveryApplication,
         FIELDS(elementsWithAddress, elementsWithoutAddress, txtAddress, txtContact, txtPhone, shippingSpace,
                selectedShippingItems, chipTemplate, btnSubmit, imgSubmit, submitOK, submitNotOK,
                textSelectedShippingItemTip, postageFee, chargePointId, btnCoupon, txtCouponLabel, txtPostage,
                txtFullPostage, couponUsedMark, btnFetchCode, txtFetchCode, spaceFetchCode, btnRemarks,
                txtRemarks),
         ACTIONS(NewAddress, ConfirmFetch, DoFetch))

namespace {

constexpr const char* kLookupFailed = "获取订单失败，请返回至我的订单查看。";
constexpr int kRemarksLimit = 800;
constexpr int kRemarksCut = 780;
constexpr const char* kFewestTip = "2个起邮";

bool IsBlank(const std::string& text) {
    return ExtensionsString::IsNullOrWhiteSpace(text);
}

/// The doll in storage with that catch id, or null.
std::shared_ptr<CatchHistoryItem> StoredDoll(int catchId) {
    // Storage means status 1; a doll with that id but another status counts as not found.
    for (const auto& doll : DollServiceManager::Instance()->catchedHistoryList) {
        if (doll && doll->status == 1 && doll->id == catchId) return doll;
    }
    return nullptr;
}

/// A coupon serves one order: once the server has taken it, the cached list must not offer it again.
void ForgetCoupon(int couponId) {
    std::erase_if(DollServiceManager::Instance()->couponList,
                  [couponId](const GetFreeMailStampsItem& coupon) { return coupon.id == couponId; });
}

}  // namespace

void UI_TakeDeliveryApplication::OnCreate() {
    UIViewBase::OnCreate();
    Messages().Listen("RefreshAddresses", {this, &UI_TakeDeliveryApplication::OnRefreshAddresses});
}

void UI_TakeDeliveryApplication::OnOpenViewBefore() {
    // A preset fetch code fills the field and hides the controls for entering one. Otherwise the
    // field is emptied and its label shows the prompt.
    if (const std::string& code = GameManager::Instance()->superFetchCode; !code.empty()) {
        fetchCode(code);
        btnFetchCode->SetActive(false);
        spaceFetchCode->SetActive(false);
    } else {
        fetchCode({});
    }
    if (const auto& coupons = DollServiceManager::Instance()->couponList; !coupons.empty()) {
        // The last coupon of the cached list is preselected. With an empty list the id stays as it
        // was, initially 0, which means no coupon throughout this class.
        m_CouponId = coupons.back().id;
        RefreshPostageDesc();
    }
    remarks({});
    // Called by hand because the message only reports later changes. It loads the address, then
    // prices and validates the form with the coupon and fetch code set above.
    OnRefreshAddresses({});
}

void UI_TakeDeliveryApplication::couponId(int value) {
    m_CouponId = value;
    RefreshPostageDesc();
}

std::string UI_TakeDeliveryApplication::remarks() const {
    return IsBlank(m_Remarks) ? std::string() : m_Remarks;
}

void UI_TakeDeliveryApplication::remarks(const std::string& value) {
    m_Remarks = value;
    // Only the label is shortened; m_Remarks keeps the whole text, and that is what DoFetch sends.
    txtRemarks->text = TextWidth::Shorten(*txtRemarks, value, kRemarksLimit, kRemarksCut);
}

std::string UI_TakeDeliveryApplication::fetchCode() const {
    return IsBlank(m_FetchCode) ? std::string() : m_FetchCode;
}

void UI_TakeDeliveryApplication::fetchCode(const std::string& value) {
    m_FetchCode = value;
    // The prompt is shown only in the label. The getter returns an empty string for a blank code,
    // so ValidateSubmit never takes the prompt for a code.
    txtFetchCode->text = IsBlank(value) ? "获取提取码" : value;
    ValidateSubmit();
}

void UI_TakeDeliveryApplication::catchIdList(std::vector<int> value) {
    m_DollIdList = std::move(value);
    ValidateSubmit();
}

void UI_TakeDeliveryApplication::OnRefreshAddresses(const Message& /*message*/) {
    const auto& addrs = DollServiceManager::Instance()->addrs;
    const bool hasAddress = !addrs.empty();
    for (const Handle<Node>& element : elementsWithAddress) element->SetActive(hasAddress);
    for (const Handle<Node>& element : elementsWithoutAddress) element->SetActive(!hasAddress);
    if (hasAddress) {
        // The form ships to the last entry of the address collection. It is copied, so a later
        // change to the collection shows here only after the next refresh.
        addrItem = addrs.rbegin()->second;
        RefreshUI();
    } else {
        addrItem.reset();
    }
    // Postage depends on the province, and validity on having an address, so both follow the
    // change of addrItem in either branch.
    RefreshPostageDesc();
    ValidateSubmit();
}

void UI_TakeDeliveryApplication::RefreshUI() {
    ShowChosenDolls();
    // The chips above need no address; the three address texts do.
    if (!addrItem) return;
    txtAddress->text = addrItem->address().fullAddress();
    txtContact->text = AddressText::ContactLine(addrItem->contact, addrItem->sex);
    txtPhone->text = addrItem->phone;
}

void UI_TakeDeliveryApplication::ShowChosenDolls() {
    const size_t count = m_DollIdList.size();
    // Below the minimum of two the tip states the rule: one doll still shows the minimum, three
    // show "已选3个".
    textSelectedShippingItemTip->text = count >= 2 ? "已选" + std::to_string(count) + "个" : kFewestTip;
    // Old chips go first, or each refresh would add the whole choice again.
    ExtensionsTransform::Clear<SelectedShippingItemTemplate>(*selectedShippingItems);
    chipTemplate->SetActive(false);
    shippingSpace->SetActive(count > 0);
    selectedShippingItems->SetActive(count > 0);
    for (int catchId : m_DollIdList) {
        if (auto doll = StoredDoll(catchId))
            AddRow(*chipTemplate, doll->name + "_" + std::to_string(catchId), doll);
    }
}

void UI_TakeDeliveryApplication::RefreshPostageDesc() {
    const bool withCoupon = m_CouponId != 0;
    // Without an address there is no province to price, so chargePointId and postageFee keep their
    // last values. A coupon still shows zero postage, as it covers the fee wherever the parcel
    // goes.
    if (!addrItem) {
        txtCouponLabel->text.clear();
        txtPostage->text = withCoupon ? PriceText::Postage(0) : "";
        txtFullPostage->SetActive(false);
        couponUsedMark->SetActive(withCoupon);
        return;
    }
    const Postage::Choice postage =
        Postage::For(DollServiceManager::Instance()->chargeList, addrItem->address().privince);
    chargePointId = postage.chargePointId;
    postageFee = postage.fee;
    txtCouponLabel->text = withCoupon ? "" : "不使用券";
    // With a fee of 12, a coupon shows 0 here and 12 as the full postage; without one, this shows
    // 12 and the full postage is hidden. postageFee itself is never reduced.
    txtPostage->text = PriceText::Postage(withCoupon ? 0 : postageFee);
    txtFullPostage->text = PriceText::Postage(postageFee);
    txtFullPostage->SetActive(withCoupon);
    couponUsedMark->SetActive(withCoupon);
}

void UI_TakeDeliveryApplication::ValidateSubmit() {
    // The first unmet condition gives the tip, so a form with no address and one doll asks for the
    // address first. An empty tip is what marks the form as valid.
    if (!addrItem) {
        tips = "请填写地址。";
    } else if (m_DollIdList.size() < 2) {
        tips = "两个娃娃以上才能邮寄哦。";
    } else if (fetchCode().empty()) {
        tips = "请填写提取码。";
    } else {
        tips.clear();
    }
    isValidated = tips.empty();
    imgSubmit->sprite = isValidated ? submitOK : submitNotOK;
}

void UI_TakeDeliveryApplication::NewAddress() {
    UIManager::Instance()->OpenView("UI/UI_AddressEditor", Tuple::Create(-1));
}

void UI_TakeDeliveryApplication::ConfirmFetch() {
    Use<Analytics>().Event("我要提货");
    if (sent_) {
        // Its dolls are on their way; what is left to see is in the order list.
        CallManager::Instance()->Tell(kLookupFailed);
        return;
    }
    if (!isValidated) {
        CallManager::Instance()->Tell(tips);
        return;
    }
    SetBusy(true);
    // Nothing is shipped or paid until the server accepts the code. The coupon is read when that
    // answer arrives and decides the path: a coupon replaces postage, so the orders need no look.
    DollServiceManager::Instance()->CheckFetchCode(
        fetchCode(), {this, [this] { m_CouponId != 0 ? DoFetch() : ShipOnPaidPostage(); }},
        {this, [this](int) {
             SetBusy(false);
             CallManager::Instance()->Tell("提取码错误，请重新填写");
         }});
}

void UI_TakeDeliveryApplication::ShipOnPaidPostage() {
    const auto keeper = OrderKeeper::Instance();
    // The open postage orders are asked about first, since their answers decide whether postage is
    // already paid. Paying without asking could charge the player twice.
    keeper->AskEach(keeper->OpenOrders(chargePointId),
                    {this, [this] {
                         const auto keeper = OrderKeeper::Instance();
                         // Here -1 means that no paid postage is held. Then only the absence of a
                         // kit's word that it took the money leads to a new payment.
                         if (keeper->PaidPostage(chargePointId) != -1) return DoFetch();
                         if (!keeper->KitSaidPaidFor(chargePointId)) return PayPostage();
                         // A kit took the money and the server still has not settled it: no second payment.
                         SetBusy(false);
                         CallManager::Instance()->Tell("无法与服务器建立联系，如已成功支付，请联系客服。");
                     }});
}

void UI_TakeDeliveryApplication::PayPostage() {
    // The wait ends here because the player must act in the popup, which calls DoFetch itself
    // after payment.
    SetBusy(false);
    UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(chargePointId));
}

void UI_TakeDeliveryApplication::DoFetch() {
    // Checked again because the payment popup calls this directly, without passing through
    // ConfirmFetch.
    if (!addrItem || m_DollIdList.empty()) return;
    SetBusy(true);
    DollServiceManager::Instance()->DoFetch(
        m_DollIdList, addrItem->contact, addrItem->sex, addrItem->addr, addrItem->phone, m_CouponId,
        remarks(), fetchCode(), {this, [this](int) { OnFetched(); }},
        {this, [this](int code) {
             SetBusy(false);
             // A network error does not tell whether the server took the order, so the paid
             // postage is kept for another try. Any other code counts as a refusal.
             if (code != DollServiceManager::networkErrorCode) OnShipmentRefused();
             CallManager::Instance()->Tell("申请提货失败，请检查填写的信息是否正确。");
         }});
}

void UI_TakeDeliveryApplication::OnShipmentRefused() {
    if (m_CouponId != 0) return;
    // The server would have spent the paid postage had it still held it unspent, as after a shipment whose
    // answer was lost: kept, it would fail every later shipment, so the next submit pays anew instead.
    const auto keeper = OrderKeeper::Instance();
    keeper->Spent(keeper->PaidPostage(chargePointId));
}

void UI_TakeDeliveryApplication::OnFetched() {
    // Set before the order is looked up: if that lookup fails, the shipment still stands and
    // another submit must not repeat it.
    sent_ = true;
    if (m_CouponId != 0) {
        ForgetCoupon(m_CouponId);
    } else {
        // Only a shipment without a coupon spends paid postage.
        const auto keeper = OrderKeeper::Instance();
        keeper->Spent(keeper->PaidPostage(chargePointId));
    }
    Messages().Send("FetchSuccess", *this);
    // DoFetch turned an empty list away, so there is a first doll, and the order can be looked up
    // by it alone.
    ShowOrder(m_DollIdList.front());
}

void UI_TakeDeliveryApplication::ShowOrder(int catchId) {
    DollServiceManager::Instance()->GetFetchHistory(
        catchId,
        {this,
         [this](const std::vector<GetFetchHistoryItem>& orders) {
             SetBusy(false);
             // Only a single match can be shown as the new order. None or several send the player
             // to the order list, without undoing the shipment.
             if (orders.size() != 1) {
                 CallManager::Instance()->Tell(kLookupFailed);
                 return;
             }
             // The order is copied into the callback, because the list it comes from is only a
             // reference and may be gone when the callback runs.
             CallManager::Instance()->Tell("订单提交成功。", {this, [order = orders.front()](int) {
                                                                  UIManager::Instance()->OpenView(
                                                                      "UI/UI_OrderDetail",
                                                                      Tuple::Create(order));
                                                              }});
         }},
        {this, [this](int) {
             SetBusy(false);
             CallManager::Instance()->Tell(kLookupFailed);
         }});
}

}  // namespace morvelle
