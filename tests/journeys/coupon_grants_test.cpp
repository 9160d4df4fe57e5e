// A free-shipping coupon is offered by the delivery request as soon as it is granted, without a visit to the
// coupon list first.
#include <gtest/gtest.h>

#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "journeys/delivery_journey.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "server/doll_service_manager.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

class CouponGrants;

using Grant = Steps<CouponGrants>;

class CouponGrants : public DeliveryJourney, public testing::WithParamInterface<Grant> {
public:
    void CollectTheCouponMail() {
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Mailbox"));
        Run("until 包邮券到账");
        Wait(0.5);
        Run("tap 包邮券到账");
        Run("until 领取附件");
        Wait(0.6);
        Run("tap 领取附件");
        Run("until 领取成功");
    }
    /// Buys the first-charge pack, which holds a coupon, from the pay sheet, confirming the kit.
    void BuyTheFirstChargePack() {
        LoadChargePoints();
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(1000)));
        Run("until 确认支付");
        Wait(0.5);
        Run("tap pay");
        Wait(0.5);
        Run("answer -1");
        Wait(2);
        ASSERT_EQ(sandbox.PaidOrders(player.userId), 1);
    }
    /// Checks in on seven days in a row; the seventh day's reward holds a coupon.
    void CheckInForAWeek() {
        const engine::DateTime firstDay = engine::DateTime::FromLocal({2030, 3, 1, 10});
        for (int day = 0; day < 7; ++day) {
            sandbox.SetNow(firstDay.PlusDays(day));
            Await([&](auto done) { DollServiceManager::Instance()->CheckIn(Callback<>::Unowned(done)); });
        }
    }
};

TEST_P(CouponGrants, AreOfferedByTheDeliveryRequest) {
    GetParam().play(*this);
    Wait(0.5);
    OpenRequest();
    const auto* request = UIManager::Instance()->GetView<UI_TakeDeliveryApplication>();
    ASSERT_NE(request, nullptr);
    EXPECT_NE(request->couponId(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Grants, CouponGrants,
    testing::Values(Grant{{"CollectedFromAMail"}, [](CouponGrants& test) { test.CollectTheCouponMail(); }},
                    Grant{{"GivenForTheSeventhCheckIn"}, [](CouponGrants& test) { test.CheckInForAWeek(); }},
                    Grant{{"BoughtWithTheFirstChargePack"},
                          [](CouponGrants& test) { test.BuyTheFirstChargePack(); }}),
    ByName());

}  // namespace
}  // namespace morvelle
