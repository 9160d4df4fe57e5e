/*
 * Drives the store through whole purchases and checks what the player ends up with. The fixture
 * signs in, loads the packs and opens the store on a page; each buying test then taps a tile,
 * waits for the pay sheet, taps pay, and answers the sandbox kit's dialog before the result
 * dialog. Those steps must run in that order, since each waits for what the one before brings up.
 * The last test buys nothing and compares the icons on the diamond tiles.
 */
#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "screens/purchase/store/charge_tiles.h"
#include "screens/purchase/store/ui_charge.h"
#include "server/doll_service_manager.h"
#include "server/records/pack_kinds.h"
#include "support/app_test.h"
#include "support/case_names.h"
#include "support/shots.h"

namespace morvelle {
namespace {

/// A signed-in player in the store, with the packs loaded as sign-in loads them.
class StoreJourney : public AppTest {
protected:
    void OpenStore(int page) {
        SignIn();
        LoadChargePoints();
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(page)));
        Wait(1);
    }

    /// Waits for the pay sheet to settle.
    void ChoosePayment() {
        Run("until 确认支付");
        Wait(0.5);
    }

    /// Confirms the sandbox kit's dialog and waits for the store's word.
    void ConfirmPayment(const std::string& outcome) {
        // The kit's dialog is checked first because the next line dereferences it. A non-empty
        // sandboxKit then shows that this dialog belongs to the kit and isn't the store's own
        // message.
        Wait(0.5);
        ASSERT_NE(Host().OpenDialog(), nullptr);
        EXPECT_FALSE(Host().OpenDialog()->sandboxKit.empty());
        Run("answer -1");
        Run("until " + outcome);
    }

    // With no dialog open this gives an empty string, so a comparison fails with a readable
    // mismatch instead of dereferencing null.
    std::string OpenDialogMessage() { return Host().OpenDialog() ? Host().OpenDialog()->message : ""; }
};

struct PackCase : NamedCase {
    std::string tile;  ///< The text to tap.
    int page;
    std::string outcome;
    int coins, diamonds;  ///< What the balances gain.
};

class BuyingAPack : public StoreJourney, public testing::WithParamInterface<PackCase> {};

TEST_P(BuyingAPack, PaysThroughTheSandboxKitAndChangesTheBalance) {
    const PackCase& pack = GetParam();
    OpenStore(pack.page);
    SaveShotIfAsked(pack.page == 1 ? "store_coins" : "store_diamonds");
    // Taken before the tap so that the test measures gains, whatever the player starts with: the
    // "Coins" case needs gold to rise by 130 and diamonds by 0.
    const auto before = sandbox.BalancesOf(player.userId);
    Run("tap " + pack.tile);
    ChoosePayment();
    SaveShotIfAsked("payment");
    Run("tap pay");
    ConfirmPayment(pack.outcome);
    EXPECT_EQ(OpenDialogMessage(), pack.outcome);
    const auto after = sandbox.BalancesOf(player.userId);
    EXPECT_EQ(after.gold - before.gold, pack.coins);
    EXPECT_EQ(after.diamond - before.diamond, pack.diamonds);
    // Compares totals, not gains: the client's own coin count must have caught up with the
    // sandbox's.
    EXPECT_EQ(DollServiceManager::Instance()->coin, after.gold);
    Run("answer -1");
    Wait(0.6);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Charge");
}

// "DayPack" expects 0 and 0 because its message tells the player to collect the coins daily from
// the mail.
INSTANTIATE_TEST_SUITE_P(EveryKind, BuyingAPack,
                         testing::Values(PackCase{"Coins", "130", 1, "充值成功", 130, 0},
                                         PackCase{"Diamonds", "300 钻石", 2, "充值成功", 0, 300},
                                         PackCase{"DayPack", "周卡", 1, "充值成功 请每日到邮件里领取金币", 0,
                                                  0},
                                         PackCase{"FirstCharge", "首充礼包", 1, "充值成功", 200, 0}),
                         ByName());

TEST_F(StoreJourney, TheFirstChargePackLeavesTheListOnceBought) {
    OpenStore(1);
    Run("tap 首充礼包");
    ChoosePayment();
    Run("tap pay");
    ConfirmPayment("充值成功");
    Run("answer -1");
    Wait(0.5);
    const auto& bought = DollServiceManager::Instance()->loginResponse->payChargeList;
    EXPECT_NE(std::ranges::find(bought, FirstChargePack), bought.end());
    const auto* store = UIManager::Instance()->GetView<UI_Charge>();
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->specialCoinChargePoints.empty());
    // Only the front entry is compared, so the list must be non-empty first.
    EXPECT_NE(store->specialCoinChargePoints.front().id, FirstChargePack);
    Run("until 周卡");
}

TEST_F(StoreJourney, EachDiamondPackShowsAHeapOfItsOwnThatGrowsWithThePack) {
    OpenStore(2);
    const auto* store = UIManager::Instance()->GetView<UI_Charge>();
    ASSERT_NE(store, nullptr);
    const auto& heaps = UIManager::Instance()->diamondIcons;
    // Pairs the count a tile shows with its icon's index in diamondIcons. Sorting goes by count
    // first.
    std::vector<std::pair<int, std::ptrdiff_t>> heapOfPack;
    for (const DiamondChargeItemTemplate* tile :
         store->node().GetAllInChildren<DiamondChargeItemTemplate>()) {
        if (!tile->node().IsActiveInScene()) continue;
        const auto heap = std::ranges::find(heaps, tile->iconDiamond->sprite);
        ASSERT_NE(heap, heaps.end()) << tile->txtNum->text;
        heapOfPack.emplace_back(ShownCount(tile->data), heap - heaps.begin());
    }
    // The loop below compares only collected tiles, so a missing one would pass unnoticed without
    // this.
    ASSERT_EQ(heapOfPack.size(), store->diamondChargePoints.size()) << "every pack of the sandbox is shown";
    std::ranges::sort(heapOfPack);
    // Strictly rising indices prove both claims at once: 0, 1, 3 passes, while 0, 1, 1 fails for a
    // shared heap.
    for (std::size_t i = 1; i < heapOfPack.size(); ++i) {
        EXPECT_GT(heapOfPack[i].second, heapOfPack[i - 1].second)
            << heapOfPack[i].first << " diamonds against " << heapOfPack[i - 1].first;
    }
}

}  // namespace
}  // namespace morvelle
