/*
 * Walks one delivery from an earned coupon to the order list and checks the layout of the screens
 * it stops at, once per phone size. The steps form a single path, so one that fails to reach its
 * screen spoils those after it.
 */
#include "frame/ui_manager.h"
#include "journeys/delivery_journey.h"
#include "support/case_names.h"
#include "support/layout_faults.h"

namespace morvelle {
namespace {

/// Every screen of a delivery with something in it, at a phone of 9:16 and one of 9:20, for a person to look
/// at. Each step also proves that the screen opens over real answers.
class DeliveryLooks : public DeliveryJourney, public testing::WithParamInterface<Phone> {
protected:
    // The size has to be known before SetUp runs, so it goes in through the constructor.
    DeliveryLooks() : DeliveryJourney(GetParam().size) {}

    // The height keeps the phones' shots apart: at a height of 2400, dolls becomes dolls_2400.
    void Shot(const std::string& name) {
        ExpectLaidOutWell(name + "_" + std::to_string(static_cast<int>(GetParam().size.y)));
    }
};

TEST_P(DeliveryLooks, EveryScreenWithData) {
    EarnCoupon();
    WinDolls(3);
    GiveBook({Entry("李小萌", "上海市", "徐汇区"), Entry("王大锤", "广东省", "深圳市"),
              Entry("欧阳娜娜", "浙江省", "杭州市")});
    OpenRequest();
    ChooseAllDolls();
    Run("tap btnRemarks");
    Run("until UI_DeliveryRemarks");
    Wait(1);
    Run("tap inputRemarks");
    Run("type 工作日白天送到公司前台，谢谢！周末请放在小区门口的快递柜里，取件码发短信给我就好。");
    Shot("remarks");
    Run("tap done");
    Wait(1);
    Run("tap btnFetchCode");
    Run("until UI_FetchCode");
    Wait(1);
    Run("tap inputFetchCode");
    Run("type 8888");
    Shot("fetch_code");
    Run("tap done");
    Wait(1);
    Shot("request_with_coupon");
    Run("tap btnCoupon");
    Run("until 去使用");
    Wait(0.5);
    Shot("coupons");
    // Dropping the coupon leaves postage to pay, which SubmitAndPay further down needs for its
    // payment popup.
    Run("tap btnUseNothing");
    Wait(1);
    Shot("request_with_postage");
    Run("tap btnDolls");
    Wait(1);
    Shot("dolls");
    Run("back");
    Wait(1);

    Run("tap addressCard");
    Wait(1);
    Shot("address_book");
    Run("tap 0/btnEdit");
    Wait(1);
    Shot("address_editor");
    Run("tap btnArea");
    Wait(1);
    Shot("area_cities");
    Run("tap txtProvincialSelection");
    Wait(1);
    Shot("area_provinces");
    // Three steps back lead out of the area picker, the editor and the address book, to the
    // request whose submit button comes next.
    Run("back");
    Wait(1);
    Run("back");
    Wait(1);
    Run("back");
    Wait(1);

    SubmitAndPay();
    Run("until 订单提交成功。");
    Run("answer -1");
    Run("until UI_OrderDetail");
    Wait(1);
    Shot("order_detail");
    Run("back");
    Wait(1);
    Shot("orders");
}

INSTANTIATE_TEST_SUITE_P(Phones, DeliveryLooks, Phones(), ByName());

}  // namespace
}  // namespace morvelle
