// The caught dolls: a summary row with the delivery button above a grid of cells.
#include <fmt/core.h>

#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/inventory/inventory_template.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr ListViewParams kListParams{.createDistance = 600, .recycleDistance = 900};
constexpr float kReloadDelay = 0.5f;
/// Every catch the service keeps: the service began in October 2017.
const DateTime kFirstCatchDay = DateTime::FromLocal({.year = 2017, .month = 10, .day = 1});

const CaughtDolls& Dolls() {
    return DollServiceManager::Instance()->catchedHistoryList;
}

std::string CatchCount() {
    return fmt::format("共抓住{}次", Dolls().size());
}

}  // namespace

int UI_Home::InventoryRows() const {
    // Rounds up, so a part-filled row counts: 5 dolls in 2 columns give (5 + 1) / 2 = 3 rows, and
    // no dolls give 0. `columnCount` must not be 0.
    return static_cast<int>((Dolls().size() + columnCount - 1) / columnCount);
}

Routine UI_Home::CInventoryInit() {
    const Handle<UI_Home> self = this;
    co_await NextFrame();
    // The lobby may be destroyed during the frame, so no member is touched before this test.
    if (!self) co_return;
    empty->SetActive(Dolls().empty());
    txtCatchInfo_Inventory->text = CatchCount();
    // The extra item is the summary row at index 0, which is there even when no doll has been
    // caught.
    mInventoryListView->Init(InventoryRows() + 1, {this, &UI_Home::OnGetInventoryByIndex}, kListParams);
}

ListItem* UI_Home::OnGetInventoryByIndex(ListView& list, int index) {
    if (index < 0) return nullptr;
    if (index == 0) {
        ListItem& summary = list.NewItem("Summary");
        txtCatchInfo_Inventory = summary.node().Child(2).Get<Text>();
        txtCatchInfo_Inventory->text = CatchCount();
        btnTakeDelivery = summary.node().Child(3).Get<Button>();
        // This row can be bound more than once. Replacing the handler keeps one tap from opening
        // the delivery screen several times.
        btnTakeDelivery->onClick.Replace({this, &UI_Home::TakeDelivery});
        return &summary;
    }
    // The column count is part of the row's name, so each value of `columnCount` needs a row of
    // that name with at least that many cells.
    ListItem& row = list.NewItem("InventoryRow_" + std::to_string(columnCount));
    // Index 1 is the first row of dolls. With 2 columns, index 3 starts at doll 4.
    const int first = (index - 1) * columnCount;
    for (int c = 0; c < columnCount; ++c) {
        InventoryTemplate& cell = *row.node().Child(c).Get<InventoryTemplate>();
        if (row.IsFresh()) cell.Init();
        // Cells past the last doll are hidden. With 5 dolls in 2 columns, the third row shows doll
        // 4 and hides its second cell.
        const bool shown = first + c < static_cast<int>(Dolls().size());
        cell.SetActive(shown);
        if (shown) cell.FillData(Dolls()[first + c]);
    }
    return &row;
}

void UI_Home::TakeDelivery() {
    Use<Analytics>().Event("申请提货");
    if (!Dolls().empty() || GameManager::Instance()->enableEmptyApplyGoods) {
        UIManager::Instance()->OpenView("UI/UI_TakeDeliveryApplication");
        return;
    }
    CallManager::Instance()->Tell("你还没有抓到过娃娃，还不能提货呢。");
}

void UI_Home::ReloadInventoryIfStale() {
    // The stale flag stays set when the list is not ready or not in view, so a later call can
    // still reload it.
    if (!inventoryNeedRefresh || !mInventoryListView || !mInventoryListView->IsInitialized() ||
        !mInventoryListView->node().IsActiveInScene())
        return;
    // Only the summary row remains while the new list is awaited.
    mInventoryListView->SetItemCount(1);
    loadingIndicator_Inventory->SetActive(true);
    // The method is named by a string, so renaming `RefreshInventoryList` means changing this too.
    Invoke("RefreshInventoryList", kReloadDelay);
}

void UI_Home::RefreshInventoryList() {
    const DateTime now = Time().Calendar();
    // Taken before the request leaves, so that any change announced during the wait makes the two
    // counts differ.
    const int changesAsked = inventoryChanges_;
    DollServiceManager::Instance()->CatchHistory(
        kFirstCatchDay, now.PlusDays(1), {1, 2, 3, 4, 5}, 0, -1, false,
        {this, [this, changesAsked](const CaughtDolls& dolls) { OnInventory(dolls, changesAsked); }},
        {this, [this](int) {
             CallManager::Instance()->Alert("提示", "与服务器通讯失败，是否重试？", "是", "否",
                                            {this, [this](int which) {
                                                 if (which == CallManager::kPositive) RefreshInventoryList();
                                             }});
         }});
}

void UI_Home::OnInventory(const CaughtDolls& dolls, int changesAsked) {
    // The stored list is replaced first, because `InventoryRows` and the row binding read it and
    // not the argument.
    DollServiceManager::Instance()->catchedHistoryList = dolls;
    empty->SetActive(dolls.empty());
    loadingIndicator_Inventory->SetActive(false);
    mInventoryListView->SetItemCount(InventoryRows() + 1);
    mInventoryListView->RefreshAllShownItems();
    // A change announced while the list was on its way may have come after the server read it.
    inventoryNeedRefresh = inventoryChanges_ != changesAsked;
    // Asks again if the answer was already out of date. A request made at count 3 and answered at
    // count 4 leaves the flag set.
    ReloadInventoryIfStale();
}

}  // namespace morvelle
