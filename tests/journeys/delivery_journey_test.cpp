#include "frame/ui_manager.h"
#include "screens/purchase/address/ui_address_editor.h"
#include "screens/purchase/delivery/ui_take_delivery_application.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class Delivery : public AppTest {
protected:
    /// Waits for a call of the server to be answered.
    template <class Start>
    void Await(Start start) {
        bool done = false;
        start([&] { done = true; });
        for (int frame = 0; frame < 300 && !done; ++frame) Wait(1 / 60.0);
        ASSERT_TRUE(done);
    }

    /// Wins a doll of a sure-catch crane the way the crane screen does: a granted play reported as caught.
    void WinDoll(int machineId) {
        DollServiceManager& server = *DollServiceManager::Instance();
        std::int64_t catchId = 0;
        Await([&](auto done) {
            server.DoConsumeGold(machineId, 0, 1,
                                 Callback<std::int64_t, bool>::Unowned([&, done](std::int64_t id, bool) {
                                     catchId = id;
                                     done();
                                 }));
        });
        Await([&](auto done) {
            server.DoCatch(machineId, catchId, 1, Callback<int>::Unowned([done](int) { done(); }));
        });
    }

    void LoadStoredDolls() {
        DollServiceManager& server = *DollServiceManager::Instance();
        Await([&](auto done) {
            server.CatchHistory({}, {}, {1}, 0, -1, false,
                                Callback<const CaughtDolls&>::Unowned([&, done](const CaughtDolls& dolls) {
                                    server.catchedHistoryList = dolls;
                                    done();
                                }));
        });
    }
};

TEST_F(Delivery, OpensEveryScreen) {
    SignIn();
    for (const char* path :
         {"UI/UI_TakeDeliveryApplication", "UI/UI_SelectShippingItems", "UI/UI_Coupon",
          "UI/UI_DeliveryRemarks", "UI/UI_FetchCode", "UI/UI_AddressManagement", "UI/UI_Orders"}) {
        ASSERT_TRUE(UIManager::Instance()->OpenView(path)) << path;
        Wait(1);
        SaveShotIfAsked(std::string(path).substr(3));
    }
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_AddressEditor", Tuple::Create(-1)));
    Wait(1);
    SaveShotIfAsked("UI_AddressEditor");
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Popup_SelectArea",
                                                Tuple::Create(std::string(), std::string())));
    Wait(1);
    SaveShotIfAsked("UI_Popup_SelectArea");
}

TEST_F(Delivery, AddsAnAddressWithTheAreaPickerAndShowsItOnTheRequest) {
    SignIn();
    UIManager::Instance()->OpenView("UI/UI_TakeDeliveryApplication");
    Wait(1);
    Run("tap noAddressCard");
    Wait(1);
    Run("tap inputContact");
    Run("type 张三");
    Run("tap inputPhone");
    Run("type 13812345678");
    Run("tap inputAddress");
    Run("type 文三路1号");
    Run("tap btnArea");
    Wait(1);
    Run("tap 浙江省");
    Wait(1);
    Run("tap 杭州市");
    Wait(1);
    Run("tap save");
    Run("until UI_TakeDeliveryApplication");
    Wait(1);
    const auto& addrs = DollServiceManager::Instance()->addrs;
    ASSERT_EQ(addrs.size(), 1u);
    EXPECT_EQ(addrs.at(0).address().fullAddress(), "浙江省杭州市 文三路1号");
    Run("until 张三 （先生）");
    SaveShotIfAsked("request_with_address");
}

TEST_F(Delivery, RefusesAMalformedPhoneNumber) {
    for (const char* phone : {"12812345678", "1381234567", "138123456789", "13812345678\n"})
        EXPECT_FALSE(UI_AddressEditor::IsMobileNumber(phone)) << phone;
    EXPECT_TRUE(UI_AddressEditor::IsMobileNumber("13812345678"));
}

}  // namespace
}  // namespace morvelle
