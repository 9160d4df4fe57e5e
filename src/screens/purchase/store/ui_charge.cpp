/*
 * Sorts the server's pack list into special, coin and diamond packs and lays them out two to a
 * row, in one list per tab. Opening the view runs `Init`, which sorts the packs, counts the rows
 * and then gives the counts to the lists. The fill callbacks use those same counts to turn a list
 * index back into a row of tiles. The pack vectors and the row counts therefore have to change
 * together, and the list must be told when they do. A payment's outcome comes back to
 * `OnPaySuccess`, which takes `chargePointId` as the pack paid for.
 */
#include "screens/purchase/store/ui_charge.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/store/charge_tiles.h"
#include "server/doll_service_manager.h"
#include "server/records/pack_kinds.h"

namespace morvelle {
namespace {

constexpr float kSpacerHeight = 16;
constexpr float kMailRefreshDelay = 0.6f;
constexpr int kMailPageSize = 1000;

// Rounds up so that an odd last item still gets a row: 5 items make 3 rows, 4 make 2 and 0 make
// none.
int RowsFor(size_t items) {
    return static_cast<int>((items + 1) / 2);
}

/// Fills the two tiles of a row with items `2 * row` and the one after; a missing second item hides its tile.
template <class Tile, class Item>
ListItem& FillPair(ListView& list, std::string_view rowName, const std::vector<Item>& items, int row,
                   UI_Charge& store) {
    ListItem& item = list.NewItem(rowName);
    // The row's first child takes the even item and the second the odd one, so both need a `Tile`
    // component.
    const auto tiles = item.node().Children();
    for (int side = 0; side < 2; ++side) {
        const size_t at = static_cast<size_t>(2 * row + side);
        Tile* tile = tiles.at(side)->Get<Tile>();
        // Set on every fill, in both directions, because a reused row may come back with a tile
        // hidden earlier. With 3 items, row 1 covers items 2 and 3: the first tile is filled, the
        // second hidden and left unfilled.
        tile->SetActive(at < items.size());
        if (at < items.size()) tile->FillData(items[at], store);
    }
    return item;
}

}  // namespace

// `OnPaySuccess` starts `T1` by its name in a string, so a rename has to reach that call too.
DESCRIBE(UI_Charge,
         FIELDS(toggleCoins, toggleDiamonds, coinsCount, diamondCount, chargePointId, mCoinsListView,
                mDiamondListView, normalCoinChargeItemRows, specialCoinChargeItemRows, diamondChargeItemRows,
                diamondExchangeItemRows, firstCharged, normalCoinChargePoints, specialCoinChargePoints,
                diamondChargePoints),
         ACTIONS(OnPaySuccess, T1))

void UI_Charge::OnCreate() {
    UIViewBase::OnCreate();
    toggleCoins->onValueChanged.Listen({this, [this](bool isOn) { Switching(*toggleCoins, isOn); }});
    toggleDiamonds->onValueChanged.Listen({this, [this](bool isOn) { Switching(*toggleDiamonds, isOn); }});
    Messages().Listen("RefreshCoinCount", {this, &UI_Charge::OnRefreshCoinCount});
    Messages().Listen("RefreshDiamondCount", {this, &UI_Charge::OnRefreshDiamondCount});
}

void UI_Charge::OnOpenViewBefore(const std::any& args) {
    // Arguments that hold no one-int tuple open the coins tab.
    const auto* page = Tuple::ToTuple<int>(args);
    Init(page ? page->Item1 : 1);
}

void UI_Charge::Init(int defaultPage) {
    auto server = DollServiceManager::Instance();
    // Once true, the flag stays true, even if the login data is absent. It has to be settled
    // before `SortPacks`, which uses it to leave out the first-charge pack.
    firstCharged =
        firstCharged || (server->loginResponse &&
                         std::ranges::count(server->loginResponse->payChargeList, FirstChargePack) > 0);
    SortPacks();
    // The handlers ignore the message, so an empty one is enough to show the current balances at
    // once.
    OnRefreshCoinCount({});
    OnRefreshDiamondCount({});
    toggleCoins->SetOn(defaultPage == 1);
    toggleDiamonds->SetOn(defaultPage == 2);
    // The lists are set directly as well, so the result does not hang on whether `SetOn` raised a
    // change.
    mCoinsListView->SetActive(defaultPage == 1);
    mDiamondListView->SetActive(defaultPage == 2);
    // Has to come before the two list set-ups, which take their item counts from these rows.
    CountRows();
    mCoinsListView->Init(CoinsListCount(), {this, &UI_Charge::FillCoinsListByIndex});
    mDiamondListView->Init(diamondChargeItemRows + 1, {this, &UI_Charge::FillDiamondsListByIndex});
}

// Rebuilds all three vectors from nothing, so opening the store again does not double the packs.
// Within a vector the packs keep the server's order.
void UI_Charge::SortPacks() {
    normalCoinChargePoints.clear();
    specialCoinChargePoints.clear();
    diamondChargePoints.clear();
    for (const ChargeItem& pack : DollServiceManager::Instance()->chargeList) {
        switch (KindOfPack(pack.id)) {
            case PackKind::FirstCharge:
                if (!firstCharged) specialCoinChargePoints.push_back(pack);
                break;
            case PackKind::Coin: normalCoinChargePoints.push_back(pack); break;
            case PackKind::Diamond: diamondChargePoints.push_back(pack); break;
            case PackKind::Day: specialCoinChargePoints.push_back(pack); break;
            // These kinds have no tile in the store and are skipped.
            case PackKind::Postage:
            case PackKind::Unlisted: break;
        }
    }
}

// The exchange rows come from the login data, not from a pack vector, and are 0 without it. Run
// this again after any change to the vectors.
void UI_Charge::CountRows() {
    const auto* login = DollServiceManager::Instance()->loginResponse.get();
    normalCoinChargeItemRows = RowsFor(normalCoinChargePoints.size());
    specialCoinChargeItemRows = RowsFor(specialCoinChargePoints.size());
    diamondChargeItemRows = RowsFor(diamondChargePoints.size());
    diamondExchangeItemRows = login ? RowsFor(login->diamondExchangeDetail.size()) : 0;
}

// The 2 stands for the spacer at the top and the exchange title. With 1 special, 3 coin and 2
// exchange rows the count is 8, for indexes 0 to 7.
int UI_Charge::CoinsListCount() const {
    return specialCoinChargeItemRows + normalCoinChargeItemRows + diamondExchangeItemRows + 2;
}

// The gap at index 0 of both lists, which is why their pack rows start at index 1.
ListItem* UI_Charge::SpacerItem(ListView& list) const {
    ListItem& spacer = list.NewItem("Space");
    spacer.rect().sizeDelta.y = kSpacerHeight;
    return &spacer;
}

// Maps an index to its section; the tests go upwards, so each needs only its upper bound. With 1
// special, 3 coin and 2 exchange rows: 0 is the spacer, 1 special, 2 to 4 coins, 5 the title, 6
// and 7 exchanges.
ListItem* UI_Charge::FillCoinsListByIndex(ListView& list, int index) {
    const int special = specialCoinChargeItemRows;
    const int normal = normalCoinChargeItemRows;
    if (index < 0) return nullptr;
    if (index == 0) return SpacerItem(list);
    if (index <= special)
        return &FillPair<SpecialChargeItemTemplate>(list, "SpecialChargeRow", specialCoinChargePoints,
                                                    index - 1, *this);
    if (index <= special + normal)
        return &FillPair<ChargeItemTemplate>(list, "CoinChargeRow", normalCoinChargePoints,
                                             index - special - 1, *this);
    const auto* login = DollServiceManager::Instance()->loginResponse.get();
    // With nothing to exchange, the title's index yields no item, so no heading stands over an
    // empty section.
    if (!login || login->diamondExchangeDetail.empty()) return nullptr;
    if (index == special + normal + 1) {
        ListItem& title = list.NewItem("Title");
        title.node().GetInChildren<Text>()->text = "钻石兑换";
        return &title;
    }
    // Skips the spacer and the title besides the pack rows: with 1 special and 3 coin rows, index
    // 6 gives 6 - 1 - 3 - 2 = row 0.
    const int row = index - special - normal - 2;
    if (row >= diamondExchangeItemRows) return nullptr;
    return &FillPair<ExchangeByDiamondItemTemplate>(list, "DiamondExchangeRow", login->diamondExchangeDetail,
                                                    row, *this);
}

ListItem* UI_Charge::FillDiamondsListByIndex(ListView& list, int index) {
    if (index < 0) return nullptr;
    if (index == 0) return SpacerItem(list);
    if (index > diamondChargeItemRows) return nullptr;
    return &FillPair<DiamondChargeItemTemplate>(list, "DiamondChargeRow", diamondChargePoints, index - 1,
                                                *this);
}

// Each toggle sets both lists, so the order of the two change events does not matter: coins
// turning on and diamonds turning off both end with the coins list shown.
void UI_Charge::Switching(Toggle& sender, bool isOn) {
    if (&sender == toggleCoins.Get()) {
        mCoinsListView->SetActive(isOn);
        mDiamondListView->SetActive(!isOn);
    } else if (&sender == toggleDiamonds.Get()) {
        mDiamondListView->SetActive(isOn);
        mCoinsListView->SetActive(!isOn);
    }
}

void UI_Charge::OnRefreshCoinCount(const Message&) {
    coinsCount->text = std::to_string(DollServiceManager::Instance()->coin);
}

void UI_Charge::OnRefreshDiamondCount(const Message&) {
    diamondCount->text = std::to_string(DollServiceManager::Instance()->diamond);
}

void UI_Charge::OnPaySuccess(int status) {
    // Released first and for every outcome, so a failed payment does not leave the view busy.
    SetBusy(false);
    const bool paid = status == 1;
    if (paid) RecordPurchase();
    Messages().Send("RefreshCoinCount");
    Messages().Send("RefreshDiamondCount");
    const bool dayPack = KindOfPack(chargePointId) == PackKind::Day;
    if (!paid) {
        CallManager::Instance()->Tell("充值失败");
    } else if (dayPack) {
        CallManager::Instance()->Tell("充值成功 请每日到邮件里领取金币");
        // A day pack pays out by mail, so the mail is asked for again after a short wait.
        Invoke("T1", kMailRefreshDelay);
    } else {
        CallManager::Instance()->Tell("充值成功");
    }
}

// Adds the pack to the login data, where a later `Init` looks for the first-charge pack. Other
// packs stay on sale, so for them the lists need no change.
void UI_Charge::RecordPurchase() {
    if (auto& login = DollServiceManager::Instance()->loginResponse)
        login->payChargeList.push_back(chargePointId);
    if (chargePointId != FirstChargePack) return;
    firstCharged = true;
    std::erase_if(specialCoinChargePoints, [](const ChargeItem& pack) { return pack.id == FirstChargePack; });
    // Removing the pack can shift every later row: with two day packs the special items go from 3
    // to 2 and their rows from 2 to 1. The recount must precede the new item count, and the shown
    // rows are refilled because their indexes may now mean other packs.
    CountRows();
    mCoinsListView->SetItemCount(CoinsListCount(), false);
    mCoinsListView->RefreshAllShownItems();
}

void UI_Charge::T1() {
    DollServiceManager::Instance()->MailList(0, kMailPageSize,
                                             {this, [] { UI_Home::RefreshOpenMailCount(); }});
}

}  // namespace morvelle
