/*
 * Shows one order from the record in the opening arguments, with a row for each doll it ships. The
 * texts are filled before the view opens, while the remarks box is sized by a routine that waits
 * for the end of the frame. Once the view is open, it looks at the view before it: a delivery
 * request there is closed and an order list is put in its place, so that going back leads to the
 * orders.
 */
#include "screens/purchase/orders/ui_order_detail.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/address_texts.h"
#include "frame/date_texts.h"
#include "frame/extensions_string.h"
#include "frame/rows.h"
#include "frame/text_width.h"
#include "frame/ui_manager.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "screens/purchase/orders/order_state.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(ShippedItemTemplate, FIELDS(imgMain, txtName))
DESCRIBE(UI_OrderDetail, FIELDS(txtOrderId, txtCreatedTime, txtStatus, txtDelivertyName, txtDelivertyNum,
                                txtAddress, txtContact, txtPhone, shippedItems, rowTemplate, txtRemarks))

namespace {

constexpr int kNameLimit = 180;
constexpr int kNameCut = 160;
constexpr float kRemarksPadding = 52;
constexpr float kLeastRemarksBox = 120;
/// The order list waits one screen width to the left, from where going back slides it in.
constexpr Vec2 kOrdersOffset{-1080, 0};

}  // namespace

void ShippedItemTemplate::FillData(const FetchedDollItem& doll) {
    data = doll;
    txtName->text = TextWidth::Shorten(*txtName, doll.name, kNameLimit, kNameCut);
    NetworkAssetsManager::ShowIn(*imgMain, DollServiceManager::Instance()->GetFullPath(doll.image));
}

void UI_OrderDetail::OnOpenViewBefore(const std::any& args) {
    const auto* order = Tuple::ToTuple<GetFetchHistoryItem>(args);
    // Without an order in the arguments nothing is filled, and the remarks box keeps its size.
    if (!order) return;
    data = order->Item1;
    Fill();
    StartRoutine(FitRemarksBox());
}

void UI_OrderDetail::Fill() {
    txtOrderId->text = "订单号：" + std::to_string(data.id);
    txtCreatedTime->text = "创建时间：" + DateText::ToSecond(data.date);
    OrderState::Show(*txtStatus, data.status);
    // A courier counts only with both name and number. A name with a blank number still reads
    // "暂无", and the number line is hidden.
    const bool noCourier = ExtensionsString::IsNullOrWhiteSpace(data.deliveryName) ||
                           ExtensionsString::IsNullOrWhiteSpace(data.deliveryNum);
    txtDelivertyName->text = noCourier ? "暂无" : data.deliveryName;
    txtDelivertyNum->text = noCourier ? "" : "快递单号：" + data.deliveryNum;
    // Without a courier the card ends at its "暂无" line rather than at an empty one.
    txtDelivertyNum->SetActive(!noCourier);
    txtAddress->text = "地址：" + Address::Parse(data.addr).fullAddress();
    txtContact->text = "收货人：" + AddressText::ContactLine(data.contact, data.sex);
    txtPhone->text = "电话：" + data.phone;
    rowTemplate->SetActive(false);
    for (const FetchedDollItem& doll : data.dollList)
        AddRow(*rowTemplate, doll.name + "_" + std::to_string(doll.id), doll);
    txtRemarks->text = data.userComments;
}

Routine UI_OrderDetail::FitRemarksBox() {
    // Fill set the text in this same frame, so its height is measured only after the frame's
    // layout.
    co_await EndOfFrame();
    auto* box = txtRemarks->node().Parent()->AsRect();
    if (!box) co_return;
    const float textHeight = txtRemarks->PreferredHeight();
    // The box grows from its present height, so a second run on the same box would add the text
    // again. A box of 120 with a text of 200 becomes 120 + 200 - 52 = 268; with a text of 40 the
    // sum is 108, and the least height of 120 holds.
    box->SetHeight(std::max(box->Height() + textHeight - kRemarksPadding, kLeastRemarksBox));
}

void UI_OrderDetail::OnOpenViewAfter(const std::any& /*args*/) {
    // Opened from anywhere else, or with no view before it, the cast gives null and the stack
    // stays as it is.
    if (dynamic_cast<UI_TakeDeliveryApplication*>(UIManager::Instance()->PreviousView()))
        ReplaceRequestByOrders();
}

void UI_OrderDetail::ReplaceRequestByOrders() {
    UIManager& views = *UIManager::Instance();
    views.CloseView(views.PreviousView(), false);
    // Counted after the request is closed and before the list is created. With two views left, the
    // list goes in at index 1, just below this view.
    const int count = views.ViewsCount();
    UIViewBase* orders = views.CreateView("UI/UI_Orders", kOrdersOffset, kOrdersOffset);
    if (!orders) return;
    // The new list takes this view's place among the siblings, so that it lies under the detail
    // and not over it.
    orders->node().SetSiblingIndex(node().SiblingIndex());
    views.InsertView(count - 1, orders);
}

}  // namespace morvelle
