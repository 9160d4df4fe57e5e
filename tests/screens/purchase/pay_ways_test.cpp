// The pay sheet's rows: a tap anywhere on a row picks its way, as the round check does.
#include <gtest/gtest.h>

#include "engine/ui/controls/toggle.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "screens/purchase/payment/ui_popup_payment.h"
#include "support/app_test.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

/// Where on the Alipay row the player taps.
struct RowSpot : NamedCase {
    const char* target;
};

class PayWays : public AppTest, public testing::WithParamInterface<RowSpot> {};

TEST_P(PayWays, ATapOnTheRowPicksItsWay) {
    SignIn();
    LoadChargePoints();
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Contact"));
    Wait(1);
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(1001)));
    Wait(1);
    auto& sheet = *UIManager::Instance()->GetView<UI_Popup_Payment>();
    ASSERT_TRUE(sheet.toggleWechatPay->IsOn());

    Run(fmt::format("tap {}", GetParam().target));
    EXPECT_TRUE(sheet.toggleAlipay->IsOn());
    EXPECT_FALSE(sheet.toggleWechatPay->IsOn());
}

INSTANTIATE_TEST_SUITE_P(OfTheAlipayRow, PayWays,
                         testing::Values(RowSpot{{"ItsName"}, "支付宝"},
                                         RowSpot{{"ItsMark"}, "alipayRow/icon"},
                                         RowSpot{{"ItsCheck"}, "alipayRow/offMark"}),
                         ByName());

}  // namespace
}  // namespace morvelle
