#pragma once

#include "frame/ui_view_base.h"
#include "server/records/delivery.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace morvelle {

/// A free-shipping coupon: chosen for the delivery request below, or, seen from the lobby, a way to its
/// dolls.
class CouponTemplate : public Component {
    COMPONENT(CouponTemplate, Component)

public:
    Handle<Text> txtTitle;
    Handle<Text> txtDeadline;
    Handle<Button> btnNext;
    Handle<UIViewBase> ownerView;

    void FillData(const GetFreeMailStampsItem& item, UIViewBase& owner);
    void OnActionClick();

    GetFreeMailStampsItem data;

protected:
    void OnCreate() override;
};

/// The player's free-shipping coupons, newest first.
class UI_Coupon : public UIViewBase {
    COMPONENT(UI_Coupon, UIViewBase)

public:
    Handle<ScrollRect> scrollRect;
    Handle<CouponTemplate> rowTemplate;  ///< The hidden row "CouponTemplate".
    Handle<Node> noCoupon;
    Handle<Node> endMark;  ///< Optional: closes a list of coupons, under its last row.
    Handle<Node> loadingIndicator;
    Handle<Button> btnUseNothing;

    void UseNothing();
    void OpenExchangePopup();

protected:
    void OnOpenViewBefore() override;
    void OnOpenViewAfter() override;
    void OnCloseViewBefore() override;

private:
    void ShowCoupons(std::vector<GetFreeMailStampsItem>& coupons);
};

}  // namespace morvelle
