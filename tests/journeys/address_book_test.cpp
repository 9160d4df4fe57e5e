#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "journeys/delivery_journey.h"
#include "screens/purchase/address/ui_address_editor.h"
#include "screens/purchase/address/ui_address_management.h"
#include "screens/purchase/address/ui_popup_select_area.h"
#include "server/doll_service_manager.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

using Names = std::vector<std::string>;

class AddressBookJourney : public DeliveryJourney {
protected:
    /// The contact lines of the book's rows, top first.
    static Names Rows() {
        Names rows;
        const auto* book = UIManager::Instance()->GetView<UI_AddressManagement>();
        for (const Node* row : book->scrollRect->content->Children()) {
            const auto* entry = row->Get<AddressTemplate>();
            if (entry && row->IsActive()) rows.push_back(entry->txtContact->text);
        }
        return rows;
    }

    static UI_AddressEditor& Editor() { return *UIManager::Instance()->GetView<UI_AddressEditor>(); }

    void OpenBook() {
        Run("tap addressCard");
        Run("until UI_AddressManagement");
        Wait(1);
    }
};

TEST_F(AddressBookJourney, AddsAnAddressWithTheAreaPickerAndShipsToIt) {
    OpenRequest();
    Run("tap noAddressCard");
    FillEditor({.contact = "张三",
                .phone = "13812345678",
                .street = "文三路1号",
                .privince = "浙江省",
                .prefecture = "杭州市"});
    Run("until UI_TakeDeliveryApplication");
    EXPECT_EQ(Contacts(), Names{"张三"});
    EXPECT_EQ(DollServiceManager::Instance()->addrs.at(0).address().fullAddress(), "浙江省杭州市 文三路1号");
    Run("until 张三 （先生）");
    Run("until 浙江省杭州市 文三路1号");
}

TEST_F(AddressBookJourney, ChoosesEditsAndDeletesThroughTheBook) {
    GiveBook(
        {Entry("甲", "北京市", "北京市"), Entry("乙", "上海市", "上海市"), Entry("丙", "浙江省", "杭州市")});
    OpenRequest();
    Run("until 丙 （女士）");
    OpenBook();
    EXPECT_EQ(Rows(), (Names{"丙 （女士）", "乙 （女士）", "甲 （女士）"}));

    // Choosing an address makes it current and closes the book. Rows bear their keys.
    Run("tap 0");
    Wait(1);
    Run("until 北京市北京市 幸福路8号");
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_TakeDeliveryApplication");
    EXPECT_EQ(Contacts(), (Names{"乙", "丙", "甲"}));
    EXPECT_EQ(UploadedBooks().back(), (Names{"乙", "丙", "甲"}));

    // An edited address becomes the current one.
    OpenBook();
    Run("tap 0/btnEdit");
    Run("until 修改地址");
    Run("tap 先生");
    FillEditor({.privince = "广东省", .prefecture = "广州市"});
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_AddressManagement");
    EXPECT_EQ(Rows(), (Names{"乙 （先生）", "甲 （女士）", "丙 （女士）"}));
    EXPECT_EQ(UploadedBooks().back(), (Names{"丙", "甲", "乙"}));

    // Deleting one leaves the current address current.
    Run("tap 0/btnEdit");
    Run("until 丙");
    Run("tap btnDelete");
    Wait(1);
    EXPECT_EQ(Rows(), (Names{"乙 （先生）", "甲 （女士）"}));
    EXPECT_EQ(UploadedBooks().back(), (Names{"甲", "乙"}));
    Run("back");
    Wait(1);
    Run("until 乙 （先生）");
    Run("until 广东省广州市 幸福路8号");
}

TEST_F(AddressBookJourney, AFailedUploadLeavesTheBookAsItWas) {
    GiveBook({Entry("甲", "北京市", "北京市"), Entry("乙", "上海市", "上海市")});
    OpenRequest();
    OpenBook();
    sandbox.Inject("updateaddrinfo", sandbox::Fault::HttpStatus(500));
    Run("tap 0");
    Wait(1);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_AddressManagement");
    EXPECT_EQ(Contacts(), (Names{"甲", "乙"}));
    EXPECT_EQ(Rows(), (Names{"乙 （女士）", "甲 （女士）"}));

    // The same change goes through once the server takes it.
    Run("tap 0");
    Run("until UI_TakeDeliveryApplication");
    EXPECT_EQ(Contacts(), (Names{"乙", "甲"}));
}

TEST_F(AddressBookJourney, ASecondPressWhileSavingIsIgnored) {
    GiveBook({Entry("甲", "北京市", "北京市")});
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_AddressEditor", Tuple::Create(0)));
    Wait(1);
    const size_t uploadsBefore = UploadedBooks().size();
    // The presses come within one frame, long before the server can answer the first.
    Editor().Submit();
    Editor().DeleteAddress();
    Editor().Submit();
    Wait(1);
    EXPECT_EQ(UploadedBooks().size(), uploadsBefore + 1);
    EXPECT_EQ(Contacts(), Names{"甲"});
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(UIManager::Instance()->GetView<UI_AddressEditor>(), nullptr);
}

/// A saved area, and whether the picker can show it as chosen.
struct SavedArea : NamedCase {
    std::string privince;
    std::string prefecture;
    bool listed;
};

class AreaPicker : public DeliveryJourney, public testing::WithParamInterface<SavedArea> {};

TEST_P(AreaPicker, OpensAtTheCitiesOnlyForAListedArea) {
    const SavedArea& area = GetParam();
    GiveBook({Entry("甲", area.privince, area.prefecture)});
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_AddressEditor", Tuple::Create(0)));
    Wait(1);
    Run("tap btnArea");
    Wait(1);
    const auto& picker = *UIManager::Instance()->GetView<UI_Popup_SelectArea>();
    EXPECT_EQ(picker.currentSelectLevel, area.listed ? 1 : 0);
    EXPECT_EQ(picker.txtProvincialSelection->text, area.listed ? area.privince : "请选择");
    EXPECT_EQ(picker.txtPrefectureSelection->node().IsActive(), area.listed);

    // Either way a new area can be chosen.
    if (area.listed) Run("tap txtProvincialSelection");
    Run("tap 浙江省");
    Wait(0.5);
    Run("tap 宁波市");
    Wait(1);
    Run("until 浙江省宁波市");
}

INSTANTIATE_TEST_SUITE_P(Saved, AreaPicker,
                         testing::Values(SavedArea{"Listed", "浙江省", "杭州市", true},
                                         SavedArea{"UnknownProvince", "火星省", "杭州市", false},
                                         SavedArea{"CityOfAnotherProvince", "浙江省", "广州市", false},
                                         SavedArea{"NoCity", "浙江省", "", false}),
                         ByName());

TEST(MobileNumber, IsElevenDigitsFromThirteenToNineteen) {
    for (const char* phone : {"12812345678", "1381234567", "138123456789", "13812345678\n", "１3812345678"})
        EXPECT_FALSE(UI_AddressEditor::IsMobileNumber(phone)) << phone;
    for (const char* phone : {"13812345678", "19912345678"})
        EXPECT_TRUE(UI_AddressEditor::IsMobileNumber(phone));
}

}  // namespace
}  // namespace morvelle
