#include <gmock/gmock.h>

#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"

namespace morvelle {
namespace {

using testing::HasSubstr;

class PurchaseCallbacks : public AppTest {
protected:
    PurchaseCallbacks() {
        SignIn();
        UIManager::Instance()->OpenView("UI/UI_Feedback");  // for the popup to go back to
        Wait(0.5);
    }

    /// The payment popup for the coin pack, settled.
    void OpenPayment() {
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Popup_Payment", Tuple::Create(CoinPack)));
        Wait(1);
    }
    static std::string Top() { return UIManager::Instance()->ActiveViewName(); }
    int HostCalls(const std::string& method) {
        return static_cast<int>(
            std::ranges::count(Host().calls, method, &desktop::DesktopHost::ReceivedCall::method));
    }
};

TEST_F(PurchaseCallbacks, TheStoreReceiptGoesToTheOpenPaymentPopup) {
    Run("host Platform2Zenet_OnCompleteTransaction receipt-without-popup");
    OpenPayment();
    Run("host Platform2Zenet_OnCompleteTransaction receipt-7");
    Wait(1);
    const auto verified = sandbox.Requests("verifyreceiptiap");
    ASSERT_EQ(verified.size(), 1);
    EXPECT_THAT(verified[0].body, HasSubstr("receipt-7"));
}

TEST_F(PurchaseCallbacks, AFailedStorePurchaseLowersTheOverlayAndLeavesThePopup) {
    Run("host Platform2Zenet_OnFailedTransaction");
    OpenPayment();
    EXPECT_EQ(Top(), "UI_Popup_Payment");
    UIRoot::Instance()->SetBusy(true);
    Run("host Platform2Zenet_OnFailedTransaction");
    Wait(1);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_NE(Top(), "UI_Popup_Payment");
}

TEST_F(PurchaseCallbacks, TheServersFillOfAVendorOrderGoesBackToTheHost) {
    int order = 0;
    DollServiceManager::Instance()->Order_Other(
        CoinPack, "MetaPay",
        Callback<int, const OrderResponse&>::Unowned([&](int id, const OrderResponse&) { order = id; }));
    Wait(0.5);
    ASSERT_NE(order, 0);

    Run("host Platform2Zenet_FillMetaOrder not-an-order");
    Run(fmt::format(R"(host Platform2Zenet_FillMetaOrder {{"cpOrderId":{}}})", order));
    Wait(0.5);
    ASSERT_EQ(HostCalls("Zenet2Platform_FillMetaOrder"), 1);
    EXPECT_THAT(Host().calls.back().arguments.at(0), HasSubstr("sign"));
    EXPECT_EQ(HostCalls("Zenet2Platform_Alert"), 0) << "a failed fill shows nothing";
}

}  // namespace
}  // namespace morvelle
