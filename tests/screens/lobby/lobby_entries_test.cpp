/*
 * Opens one screen per button, for the header's buttons and those of the 我的 tab. A single
 * parameterised test enters the lobby anew for each row of the table, chooses the row's tab if it
 * has one, taps the button and waits for the expected view. Another button is covered by adding a
 * row.
 */
#include "screens/lobby/lobby_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

struct Entry {
    const char* tab;     ///< The tab that shows the button, or none for the header's.
    const char* button;  ///< The button's node.
    const char* view;    ///< The screen that it opens.
    friend std::ostream& operator<<(std::ostream& out, const Entry& entry) { return out << entry.button; }
};

class LobbyEntries : public LobbyTest, public testing::WithParamInterface<Entry> {};

TEST_P(LobbyEntries, OpenTheirScreen) {
    EnterLobby();
    if (GetParam().tab) Run(std::string("tap ") + GetParam().tab);
    Run(std::string("tap ") + GetParam().button);
    Run(std::string("until ") + GetParam().view);
    Wait(1);
    engine::SaveShotIfAsked(std::string("entry-") + GetParam().button);
}

// Cases are named after the buttons and not the views, because `charge` and `btnCoins` both open
// `UI_Charge` and googletest needs unique names. A button's name must therefore be made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, LobbyEntries,
    testing::Values(Entry{"我的", "catchLog", "UI_CatchLog"}, Entry{"我的", "orders", "UI_Orders"},
                    Entry{"我的", "addresses", "UI_AddressManagement"}, Entry{"我的", "coupons", "UI_Coupon"},
                    Entry{"我的", "ledger", "UI_CoinsDetail"}, Entry{"我的", "rewards", "UI_Popup_Exchange"},
                    Entry{"我的", "invite", "UI_Invite"}, Entry{"我的", "inviteCode", "UI_InviteCode"},
                    Entry{"我的", "feedback", "UI_Feedback"}, Entry{"我的", "settings", "UI_Setting"},
                    Entry{"我的", "charge", "UI_Charge"}, Entry{nullptr, "btnMailbox", "UI_Mailbox"},
                    Entry{nullptr, "btnCheckIn", "UI_Popup_CheckIn"},
                    Entry{nullptr, "btnCoins", "UI_Charge"}),
    [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace morvelle
