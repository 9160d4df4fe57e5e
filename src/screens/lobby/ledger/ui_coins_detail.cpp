/*
 * Loads the coin history, then the diamond history, and merges both into one list sorted by date.
 * Each answer drives the next step, and the list view is set up only after the merge, since its
 * rows are read from dataSource by index.
 */
#include "screens/lobby/ledger/ui_coins_detail.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "screens/lobby/history_window.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr int kPageSize = 1000;

}  // namespace

DESCRIBE(UI_CoinsDetail, FIELDS(listView, loadingIndicator, noRecord))

void UI_CoinsDetail::OnOpenViewAfter() {
    const HistoryWindow window;
    DollServiceManager::Instance()->GoldHistory(window.begin, window.end, 0, kPageSize,
                                                {this, &UI_CoinsDetail::OnGoldHistory});
}

void UI_CoinsDetail::OnGoldHistory(const std::vector<ConsumeHistoryItem>& list) {
    isReadyC = true;
    // Assigned, not appended, so opening the view again does not double the records; the diamond
    // ones are added behind these.
    dataSource = list;
    const HistoryWindow window;
    DollServiceManager::Instance()->DiamondHistory(window.begin, window.end, 0, kPageSize,
                                                   {this, &UI_CoinsDetail::OnDiamondHistory});
}

void UI_CoinsDetail::OnDiamondHistory(const std::vector<ConsumeHistoryItem>& list) {
    isReadyD = true;
    loadingIndicator->SetActive(false);
    dataSource.insert(dataSource.end(), list.begin(), list.end());
    // Stable, so that of two records of the same moment the coin one stays above.
    std::ranges::stable_sort(dataSource, std::ranges::greater{}, &ConsumeHistoryItem::date);
    listView->Init(static_cast<int>(dataSource.size()), {this, &UI_CoinsDetail::OnGetItemByIndex});
    if (noRecord) noRecord->SetActive(dataSource.empty());
}

ListItem* UI_CoinsDetail::OnGetItemByIndex(ListView& list, int index) {
    // An index outside the data yields no row.
    if (index < 0 || index >= static_cast<int>(dataSource.size())) return nullptr;
    ListItem& item = list.NewItem("CoinsDetailTemplate");
    CoinsDetailTemplate& row = *item.Get<CoinsDetailTemplate>();
    row.FillData(dataSource[index]);
    if (row.endMark) {
        // The last row grows down over its end mark, so that the mark is part of the list and scrolls into
        // view.
        const bool last = index + 1 == static_cast<int>(dataSource.size());
        row.endMark->SetActive(last);
        // Taken from the template because a reused row may still have the height of a last row.
        // Mark and height are therefore set for the other rows too.
        const float height = list.ItemTemplate("CoinsDetailTemplate").Height();
        const RectTransform& mark = *row.endMark->AsRect();
        // The mark's lower edge lies below the row's top, hence the minus: an offset of -180 makes
        // the last row 180 high.
        item.rect().SetHeight(last ? -mark.OffsetMin().y : height);
    }
    return &item;
}

}  // namespace morvelle
