#pragma once

#include <string>
#include <vector>

#include "server/records/address.h"
#include "support/app_test.h"

namespace morvelle {

/// One address as a player fills in the editor.
struct TypedAddress {
    std::string contact;
    std::string phone;
    std::string street;
    std::string privince;  ///< Tapped in the area picker; empty leaves the area alone.
    std::string prefecture;
};

/// A signed-in player with the charge points that sign-in loads, and the steps of a delivery as a player
/// takes them on the screens.
class DeliveryJourney : public AppTest {
protected:
    using AppTest::AppTest;

    void SetUp() override;

    /// Waits for a call of the server to be answered.
    template <class Start>
    void Await(Start start) {
        bool done = false;
        start([&] { done = true; });
        for (int frame = 0; frame < 300 && !done; ++frame) Wait(1 / 60.0);
        ASSERT_TRUE(done);
    }

    /// Wins dolls of sure-catch cranes the way the crane screen does, and loads the stored dolls as the lobby
    /// does.
    void WinDolls(int count);
    /// Trades points for a free-shipping coupon and answers its id.
    int EarnCoupon();
    /// Puts a book in place on the server and in the session, as a sign-in with those addresses would.
    void GiveBook(const std::vector<AddrItem>& entries);
    static AddrItem Entry(const std::string& contact, const std::string& privince,
                          const std::string& prefecture);

    void OpenRequest();
    /// Fills the open address editor, choosing the area in the picker, and saves.
    void FillEditor(const TypedAddress& address);
    /// Marks every stored doll in the picker and writes the choice back.
    void ChooseAllDolls();
    void EnterFetchCode(const std::string& code);
    /// Submits and confirms the success dialog, which opens the new order's detail.
    void SubmitAndSeeTheOrder();
    /// Submits and pays the postage in the kit, whatever the server then says of the order.
    void SubmitAndPay();

    std::string DialogMessage();
    /// The address books that were uploaded, oldest first, each as its contacts in order.
    std::vector<std::vector<std::string>> UploadedBooks();
    /// The contacts of the session's book in key order.
    static std::vector<std::string> Contacts();
};

}  // namespace morvelle
