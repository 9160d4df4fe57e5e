/*
 * Walks through the store and the social screens at 540 by 1200 and gives each one to the layout
 * check. A test opens a view, checks it, then goes back and waits a second, so that the next view
 * does not open over one that is still leaving.
 */
#include "frame/tuple.h"
#include "journeys/social_journey.h"
#include "screens/lobby/rewards/ui_popup_exchange.h"
#include "server/doll_service_manager.h"
#include "support/layout_faults.h"

namespace morvelle {
namespace {

/// The store and the social screens on a phone of 9:20, for a person to look at next to their 9:16 shots.
class TallLooks : public SocialJourney {
protected:
    TallLooks() : SocialJourney({540, 1200}) {}

    // The suffix is the screen's height: "payment" is checked as "payment_1200", apart from a shot
    // of the same name at another height.
    void Shot(const std::string& name) { ExpectLaidOutWell(name + "_1200"); }
};

TEST_F(TallLooks, TheStoreAndItsPaySheet) {
    LoadChargePoints();
    Open("UI/UI_Charge", Tuple::Create(1));
    Shot("store_coins");
    Run("tap 130");
    Run("until 确认支付");
    Wait(0.5);
    Shot("payment");
    Run("back");
    Wait(1);
    Run("tap 钻石");
    Wait(1);
    Shot("store_diamonds");
}

TEST_F(TallLooks, TheSocialScreens) {
    Open("UI/UI_Invite");
    Shot("invite");
    Run("back");
    Wait(1);
    Open("UI/UI_InviteCode");
    Shot("invite_code");
    Run("back");
    Wait(1);
    // The argument picks the tab, so the same view is opened twice to see both.
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kTasksTab));
    Shot("rewards_tasks");
    Run("back");
    Wait(1);
    Open("UI/UI_Popup_Exchange", Tuple::Create(UI_Popup_Exchange::kExchangeTab));
    Shot("rewards_shop");
    Run("back");
    Wait(1);
    Open("UI/UI_Popup_CheckIn");
    Shot("check_in");
    Run("tap 签到");
    Wait(1);
    Shot("check_in_done");
    Run("back");
    Wait(1);
    Open("UI/UI_Popup_Share", Tuple::Create("Share_InvitePage"));
    Shot("share_sheet");
    Run("back");
    Wait(1);
    Open("UI/UI_Popup_CommonShare", Tuple::Create("http://example.test/event", "活动", "快来玩"));
    Shot("common_share_sheet");
}

}  // namespace
}  // namespace morvelle
