/*
 * Fetches the player's coupons once the view is open and shows a row for each. What a tap does
 * depends on the screen the view was opened from: a delivery request is given the coupon's id,
 * while otherwise the tap leads to the lobby's stored dolls. UseNothing is the counterpart that
 * takes the coupon off the request. The rows are built from the server manager's cached list,
 * which this view also reorders.
 */
#include "screens/purchase/delivery/ui_coupon.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/rows.h"
#include "frame/ui_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/delivery/delivery_request.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(CouponTemplate, FIELDS(txtTitle, txtDeadline, btnNext, ownerView))
DESCRIBE(UI_Coupon, FIELDS(scrollRect, rowTemplate, noCoupon, loadingIndicator, btnUseNothing, endMark),
         ACTIONS(UseNothing, OpenExchangePopup))

namespace {

bool IsLobby(const UIViewBase* view) {
    return dynamic_cast<const UI_Home*>(view) != nullptr;
}

}  // namespace

void CouponTemplate::OnCreate() {
    btnNext->onClick.Listen({this, &CouponTemplate::OnActionClick});
}

void CouponTemplate::FillData(const GetFreeMailStampsItem& item, UIViewBase& owner) {
    // The row keeps a copy, so it does not depend on the cached list, which can be reordered or
    // loaded anew.
    data = item;
    ownerView = &owner;
    txtTitle->text = "包邮券";
    txtDeadline->text = DateText::Day(item.outOfDate);
}

void CouponTemplate::OnActionClick() {
    UIManager& views = *UIManager::Instance();
    if (auto* request = dynamic_cast<UI_TakeDeliveryApplication*>(views.PreviousView())) {
        request->couponId(data.id);
        if (ownerView) ownerView->Close(true);
        return;
    }
    // Seen from the lobby, a coupon leads to the stored dolls, where a delivery starts.
    if (UI_Home* lobby = views.GetView<UI_Home>()) lobby->Navigate(*lobby->navInventory);
    if (UIViewBase* top = views.ActiveView()) top->Close(true);
}

void UI_Coupon::OnOpenViewBefore() {
    const UIViewBase* below = UIManager::Instance()->ViewBelow(*this);
    // Any other view below leaves the button as it was.
    if (IsLobby(below)) btnUseNothing->SetActive(false);
    if (RequestBelow(*this)) btnUseNothing->SetActive(true);
}

void UI_Coupon::OnOpenViewAfter() {
    DollServiceManager* server = DollServiceManager::Instance();
    // The callback ignores its own argument and passes the cached list, since ShowCoupons has to
    // reverse that one in place.
    server->GetFreeMailStamps({this, [this, server](const std::vector<GetFreeMailStampsItem>&) {
                                   ShowCoupons(server->couponList);
                               }});
}

void UI_Coupon::ShowCoupons(std::vector<GetFreeMailStampsItem>& coupons) {
    rowTemplate->SetActive(false);
    noCoupon->SetActive(coupons.empty());
    // The cached list turns too, so that the delivery request offers the oldest coupon first.
    std::ranges::reverse(coupons);
    // A cached order of 11, 12, 13 reads 13, 12, 11 by now, and the rows follow it.
    for (const GetFreeMailStampsItem& coupon : coupons)
        AddRow(*rowTemplate, std::to_string(coupon.id), coupon, *this);
    // Comes after the rows are added, as the mark is placed by the last of them.
    if (endMark) ShowUnderLastRow(*endMark, !coupons.empty());
    loadingIndicator->SetActive(false);
}

void UI_Coupon::OnCloseViewBefore() {
    scrollRect->SetActive(false);
    loadingIndicator->SetActive(true);
}

void UI_Coupon::UseNothing() {
    if (auto* request = RequestBelow(*this)) {
        request->m_CouponId = 0;
        // The id is written straight to the field here, so the postage text has to be refreshed by
        // a call of its own.
        request->RefreshPostageDesc();
        Log::Info("coupon id: {}", request->m_CouponId);
    }
    Close(true);
}

void UI_Coupon::OpenExchangePopup() {
    UIManager::Instance()->OpenView("UI/UI_Popup_Exchange", Tuple::Create(2));
}

}  // namespace morvelle
