/*
 * Prepares a delivery through server calls and then plays its steps by tapping and typing on the
 * screens. Dolls, address book and coupon come first, because the screen steps read what these
 * leave in the session. Each server call is wrapped in Await, which runs frames until the callback
 * has fired. The readers at the end give back dialogs, uploads and contacts for checking.
 */
#include "journeys/delivery_journey.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/ui/canvas.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "screens/purchase/address/address_book.h"
#include "screens/purchase/address/ui_popup_select_area.h"
#include "server/doll_service_manager.h"
#include "server/records/catalogue.h"
#include "server/records/play.h"

namespace morvelle {
namespace {

/// Sure-catch cranes and their price in diamonds.
constexpr std::pair<int, int> kSureCatchMachines[] = {{4, 30}, {14, 30}, {18, 28}};
constexpr int kCouponForPoints = 3;  ///< The points exchange that gives a coupon.

DollServiceManager& Server() {
    return *DollServiceManager::Instance();
}

}  // namespace

void DeliveryJourney::SetUp() {
    SignIn();
    // Sign-in hands the lobby a canvas that matches the screen's width; these screens are laid out for it.
    UIRoot::Instance()->node().Get<engine::CanvasScaler>()->matchWidthOrHeight = 0;
    LoadChargePoints();
}

// Plays the three cranes in turn, so a count of 4 uses machines 4, 14, 18 and 4 again. The final
// check compares the whole loaded list with count, which suits a player who had no dolls before
// the call.
void DeliveryJourney::WinDolls(int count) {
    for (int i = 0; i < count; ++i) {
        const auto [machine, price] = kSureCatchMachines[i % std::size(kSureCatchMachines)];
        std::int64_t catchId = 0;
        // The catch below needs the id that this payment answers, so the two calls can't be merged
        // or swapped. Capturing catchId by reference works because Await runs the frames before it
        // returns.
        Await([&](auto done) {
            Server().DoConsumeGold(machine, kPayWithDiamonds, price,
                                   Callback<std::int64_t, bool>::Unowned([&, done](std::int64_t id, bool) {
                                       catchId = id;
                                       done();
                                   }));
        });
        Await([&](auto done) {
            Server().DoCatch(machine, catchId, 1, Callback<int>::Unowned([done](int) { done(); }));
        });
    }
    Await([&](auto done) {
        Server().CatchHistory(DateTime{0}, DateTime::FromLocal({2100}), {1}, 0, -1, false,
                              Callback<const CaughtDolls&>::Unowned([done](const CaughtDolls& dolls) {
                                  Server().catchedHistoryList = dolls;
                                  done();
                              }));
    });
    ASSERT_EQ(Server().catchedHistoryList.size(), static_cast<size_t>(count));
}

int DeliveryJourney::EarnCoupon() {
    Await([&](auto done) { Server().UseHeart(kCouponForPoints, "item102", Callback<>::Unowned(done)); });
    int couponId = 0;
    Await([&](auto done) {
        Server().GetFreeMailStamps(Callback<const std::vector<GetFreeMailStampsItem>&>::Unowned(
            [&, done](const std::vector<GetFreeMailStampsItem>& coupons) {
                // With no coupon listed the id stays 0, which the check below reports. That check
                // is an EXPECT because an ASSERT can't leave a function that returns a value.
                if (!coupons.empty()) couponId = coupons.front().id;
                done();
            }));
    });
    EXPECT_NE(couponId, 0);
    return couponId;
}

void DeliveryJourney::GiveBook(const std::vector<AddrItem>& entries) {
    Await([&](auto done) { Server().UpdateAddrInfo(entries, Callback<>::Unowned(done)); });
    // The session's copy is rebuilt beside the upload. Keys come from the size before each insert,
    // so three entries get 0, 1 and 2.
    Server().addrs.clear();
    for (const AddrItem& entry : entries)
        Server().addrs.emplace(static_cast<int>(Server().addrs.size()), entry);
}

AddrItem DeliveryJourney::Entry(const std::string& contact, const std::string& privince,
                                const std::string& prefecture) {
    return {.contact = contact,
            .sex = 2,
            .addr = AddressBook::AddressJson(privince, prefecture, "幸福路8号"),
            .phone = "13900001111"};
}

void DeliveryJourney::OpenRequest() {
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_TakeDeliveryApplication"));
    Wait(1);
}

void DeliveryJourney::FillEditor(const TypedAddress& address) {
    Run("until UI_AddressEditor");
    Wait(0.5);
    for (const auto& [field, text] :
         {std::pair{"inputContact", address.contact}, std::pair{"inputPhone", address.phone},
          std::pair{"inputAddress", address.street}}) {
        // Empty text leaves the field as it stands, so this can't be used to clear one.
        if (text.empty()) continue;
        Run(std::string("tap ") + field);
        Run("type " + text);
    }
    if (!address.privince.empty()) {
        Run("tap btnArea");
        Wait(1);
        // An area already chosen opens at its cities; the province tab leads back to the provinces.
        if (UIManager::Instance()->GetView<UI_Popup_SelectArea>()->currentSelectLevel == 1) {
            Run("tap txtProvincialSelection");
            Wait(0.5);
        }
        Run("tap " + address.privince);
        Wait(0.5);
        Run("tap " + address.prefecture);
        Wait(1);
    }
    Run("tap save");
    Wait(1);
}

void DeliveryJourney::ChooseAllDolls() {
    Run("tap btnDolls");
    Wait(1);
    // The id in the tapped name tells two dolls of the same name apart.
    for (const auto& doll : Server().catchedHistoryList)
        Run("tap " + doll->name + "_" + std::to_string(doll->id));
    Run("tap done");
    Wait(1);
}

void DeliveryJourney::EnterFetchCode(const std::string& code) {
    Run("tap btnFetchCode");
    Wait(1);
    Run("tap inputFetchCode");
    Run("type " + code);
    Run("tap done");
    Wait(1);
}

// Fits a request with nothing left to pay, through a coupon or postage already settled. Otherwise
// the payment popup comes up and the wait for the success text fails.
void DeliveryJourney::SubmitAndSeeTheOrder() {
    Run("tap btnSubmit");
    Run("until 订单提交成功。");
    Run("answer -1");
    Run("until UI_OrderDetail");
    Wait(1);
}

void DeliveryJourney::SubmitAndPay() {
    Run("tap btnSubmit");
    Run("until 确认支付");
    Wait(0.5);
    Run("tap pay");
    Wait(0.5);
    Run("answer -1");
}

// No dialog reads as an empty message, so a comparison with the expected text fails instead of
// reaching through null.
std::string DeliveryJourney::DialogMessage() {
    return Host().OpenDialog() ? Host().OpenDialog()->message : "";
}

std::vector<std::vector<std::string>> DeliveryJourney::UploadedBooks() {
    std::vector<std::vector<std::string>> books;
    for (const auto& request : sandbox.Requests("updateaddrinfo")) {
        // An upload with no addresses still gives an empty inner list, so the number of books
        // matches the number of uploads.
        std::vector<std::string> contacts;
        const engine::Json body = engine::ParseJson(request.body);
        for (const auto& entry : body.at("addrList"))
            contacts.push_back(entry.at("contact").get<std::string>());
        books.push_back(contacts);
    }
    return books;
}

std::vector<std::string> DeliveryJourney::Contacts() {
    std::vector<std::string> contacts;
    for (const auto& [key, entry] : Server().addrs) contacts.push_back(entry.contact);
    return contacts;
}

}  // namespace morvelle
