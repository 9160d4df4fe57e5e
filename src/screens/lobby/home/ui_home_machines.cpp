// The machine list: its rows, paging at the bottom and the refresh by pulling at the top.
#include <cfloat>

#include "engine/core/engine.h"
#include "engine/core/message_bus.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll/list_view.h"
#include "frame/rows.h"
#include "frame/widgets/list_tips.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/tiles/activity_template.h"
#include "screens/lobby/tiles/doll_template.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr ListViewParams kListParams{.createDistance = 600, .recycleDistance = 900};
constexpr float kBannerHeight = 300;
// The activity grid is sized by these; its template lays its tiles out to the same figures.
constexpr int kActivityColumns = 5;
constexpr float kActivityRowHeight = 185;
constexpr double kLeastRefreshSeconds = 0.8;
constexpr float kLoadedTipSeconds = 0.5f;
constexpr float kBottomSlack = 50;

// Rounds up: 11 items in 5 columns take 3 rows, 10 take 2 and none take 0. `columns` must not be
// 0.
int RowsFor(size_t count, int columns) {
    return static_cast<int>((count + columns - 1) / columns);
}

// A null `text` leaves the label's wording as it was.
void ShowTip(ListTip& tip, bool textShown, const char* text, bool waiting) {
    tip.mRoot->SetActive(true);
    tip.mText->SetActive(textShown);
    if (text) tip.mText->text = text;
    tip.mWaitingIcon->SetActive(waiting);
}

}  // namespace

int UI_Home::DollRows() const {
    return RowsFor(homeDollList.size(), columnCount);
}

void UI_Home::SetDollCount(bool resetPosition) {
    // Three items surround the machines: the refresh tip at index 0, the anchor row at 1 and the
    // load-more tip at the end. Ten machines in 2 columns make 5 + 3 = 8 items, with machine rows
    // at 2 to 6 and the last tip at 7.
    mDollListView->SetItemCount(DollRows() + 3, resetPosition);
}

void UI_Home::InitDollList() {
    mDollListView->Init(DollRows() + 3, {this, &UI_Home::OnGetDollByIndex}, kListParams);
    mDollListView->onDrag.Listen({this, &UI_Home::OnDollListDraging});
    mDollListView->onEndDrag.Listen({this, &UI_Home::OnDollListEndDrag});
    // The status must be `WaitLoad` before the first request. It keeps scrolling from asking for
    // the same page again, and `LoadMoreDoll` shows a page's rows only in this state.
    mLoadMoreTipStatus = LoadingTipStatus::WaitLoad;
    UpdateLoadMoreTip(loadMoreItemX.Get());
    // Stays off until the first page has joined the list or its request has failed.
    navEnabled = false;
    RequestPage();
    mDollListView->onValueChanged.Listen({this, [this](Vec2) { OnDollListScrolled(); }});
}

void UI_Home::RequestPage() {
    // The request remembers which list it was made for. If a refresh replaces that list meanwhile,
    // the generations differ and the late answer is dropped.
    const int generation = listGeneration_;
    DollServiceManager::Instance()->DollList(homeDollPage, homePageSize, 0,
                                             {this,
                                              [this, generation](const std::vector<DollItem>& page) {
                                                  if (generation == listGeneration_)
                                                      RunUnhidden(LoadMoreDoll(page, generation));
                                              }},
                                             {this, [this, generation](int) {
                                                  // This comes before the generation test, so that
                                                  // even a failure belonging to a replaced list turns
                                                  // navigation on again.
                                                  navEnabled = true;
                                                  if (generation != listGeneration_) return;
                                                  // Scrolling asks for pages only from `None`, so
                                                  // after an error no further page is requested until
                                                  // a refresh resets the status.
                                                  mLoadMoreTipStatus = LoadingTipStatus::Error;
                                                  UpdateLoadMoreTip(loadMoreItemX.Get());
                                              }});
}

ListItem* UI_Home::OnGetDollByIndex(ListView& list, int index) {
    const int rows = DollRows();
    if (index < 0 || index > rows + 2) return nullptr;
    if (index == 0) {
        ListItem& tip = list.NewItem("PullAndRefresh");
        UpdateLoadingTip(&tip);
        return &tip;
    }
    if (index == 1) return NewAnchorRow(list);
    if (index == rows + 2) {
        ListItem& tip = list.NewItem("PullToLoadMore");
        // Kept because the status also changes outside the binding of this row, and the tip must
        // then be updated in place.
        loadMoreItemX = &tip;
        UpdateLoadMoreTip(&tip);
        return &tip;
    }
    return NewDollRow(list, index);
}

ListItem* UI_Home::NewAnchorRow(ListView& list) {
    ListItem& anchor = list.NewItem("CPAnchor");
    reservedCPAnchor = &anchor.rect();
    // There is one common part, and it is moved into the row, not copied. That is how the banner
    // and activity grid scroll with the machines.
    commonPart->SetParent(anchor.node());
    commonPart->anchoredPosition = Vec2(0);
    const auto& activities = DollServiceManager::Instance()->activityItemList;
    if (activities.empty()) {
        anchor.rect().SetHeight(kBannerHeight);
        secondPanel->SetActive(false);
    } else if (secondPanel->ChildCount() == 1) {
        // A single child means that only the template tile is there. Once the grid is filled this
        // branch is skipped, so binding the row again does not add the tiles twice.
        secondPanel->SetActive(true);
        FillActivityGrid();
        // Read after `FillActivityGrid`, which sets the panel's height. Seven activities take 2
        // rows, so the anchor is 2 * 185 + 300 = 670 high.
        anchor.rect().SetHeight(secondPanel->AsRect()->Height() + kBannerHeight);
    }
    return &anchor;
}

void UI_Home::FillActivityGrid() {
    const auto& activities = DollServiceManager::Instance()->activityItemList;
    const int rows = RowsFor(activities.size(), kActivityColumns);
    secondPanel->AsRect()->SetHeight(static_cast<float>(rows) * kActivityRowHeight);
    const ActivityTemplate& tile = *secondPanel->Find("SecondPanelItem")->Get<ActivityTemplate>();
    tile.SetActive(false);
    for (const ActivityItem& activity : activities) {
        ActivityTemplate& copy =
            AddRow(tile, activity.name + "_" + std::to_string(activity.id), activity, Callback<>{});
        copy.node().localScale = Vec3(1);
    }
}

ListItem* UI_Home::NewDollRow(ListView& list, int index) {
    // As the name holds the column count, the list needs a row of that name with at least
    // `columnCount` tiles.
    ListItem& row = list.NewItem("DollListRow_" + std::to_string(columnCount));
    // Machine rows start at index 2, after the refresh tip and the anchor. With 2 columns, index 4
    // starts at machine 4.
    const int first = (index - 2) * columnCount;
    for (int c = 0; c < columnCount; ++c) {
        DollTemplate& tile = *row.node().Child(c).Get<DollTemplate>();
        if (row.IsFresh()) tile.Init();
        // The last row may be part-filled, and its surplus tiles are hidden.
        const bool shown = first + c < static_cast<int>(homeDollList.size());
        tile.SetActive(shown);
        if (shown) tile.FillData(homeDollList[first + c]);
    }
    return &row;
}

void UI_Home::OnDollListScrolled() {
    // Goes on only at the very bottom of the list, and not during a refresh, which is about to
    // replace the pages.
    if (mDollListView->VerticalNormalizedPosition() > FLT_EPSILON || isPullToRefreshActive) return;
    const int rows = DollRows();
    ListItem* loadMore = mDollListView->GetShownItem(rows + 2);
    // With no machines this index is 1, the anchor row, so the measurement below still has a row
    // to work with.
    ListItem* lastRow = mDollListView->GetShownItem(rows + 1);
    if (!loadMore || !lastRow) return;
    // How far the last row of machines ends above the bottom of the viewport: the tip must be in view.
    RectTransform& viewport = mDollListView->Viewport();
    const float y = lastRow->rect().BoxIn(viewport).min.y - viewport.BoxIn(viewport).min.y;
    // With a tip height of 100 and a slack of 50, the last row must end at least 150 above the
    // bottom edge. Any status but `None` means that a page is on its way, the list is complete or
    // the last request failed.
    if (y - kBottomSlack < mLoadingTipItemHeight || mLoadMoreTipStatus != LoadingTipStatus::None) return;
    // Set before the request, so that the scroll events that follow stop at the test above and do
    // not ask for the page twice.
    mLoadMoreTipStatus = LoadingTipStatus::WaitLoad;
    UpdateLoadMoreTip(loadMore);
    RequestPage();
}

// Waits for the page's pictures, up to a time limit, before adding its machines. The page is taken
// by value because the routine outlives the callback that started it.
Routine UI_Home::LoadMoreDoll(std::vector<DollItem> dollItems, int generation) {
    const Handle<UI_Home> self = this;
    co_await Seconds(0.2);
    // Tested after each wait: the lobby may have been destroyed, or a refresh may have begun a new
    // list.
    if (!self || generation != listGeneration_) co_return;
    // Pictures may still arrive after the time limit, when this routine has ended. Sharing the
    // counter keeps it alive for their callbacks, which touch nothing of the lobby.
    auto arrived = std::make_shared<size_t>(0);
    for (const DollItem& doll : dollItems) {
        NetworkAssetsManager::Instance()->SetAsyncTexture(
            DollServiceManager::Instance()->GetFullPath(doll.image),
            Callback<TexturePtr>::Unowned([arrived](const TexturePtr&) { ++*arrived; }));
    }
    const double asked = Time().now;
    const size_t wanted = dollItems.size();
    size_t* count = arrived.get();
    // The raw pointer stays valid because `arrived` lives in this routine across the wait. An
    // empty page passes at once, since 0 >= 0.
    co_await Until([count, wanted, asked] {
        return *count >= wanted || Time().now - asked >= NetworkAssetsManager::kMostWaitSeconds;
    });
    if (!self || generation != listGeneration_) co_return;
    // The machines join the list only with its count, so that a page dropped while its pictures come leaves
    // none of them behind.
    homeDollList.insert(homeDollList.end(), dollItems.begin(), dollItems.end());
    // The number moves only when the machines have joined, so the next request asks for the page
    // after the last one in the list.
    ++homeDollPage;
    if (mLoadMoreTipStatus == LoadingTipStatus::WaitLoad) {
        // A short page is the last one: with a page size of 10, 7 machines end the list. If the
        // total is an exact multiple of 10, one more request brings an empty page, which ends it
        // too.
        const bool full = static_cast<int>(dollItems.size()) >= homePageSize;
        mLoadMoreTipStatus = full ? LoadingTipStatus::None : LoadingTipStatus::AllLoaded;
        UpdateLoadMoreTip(loadMoreItemX.Get());
        SetDollCount(false);
        mDollListView->RefreshAllShownItems();
        mDollListView->StopMovement();
    }
    navEnabled = true;
    // Reached after every page that joins, but the prompt's own flag lets only the first call
    // through.
    CheckChargePrompt();
}

// Gives null while the tip row is scrolled out of view, so callers must test the result.
ListItem* UI_Home::RefreshTipRow() const {
    return mDollListView->GetShownItem(0);
}

void UI_Home::OnDollListDraging() {
    ListItem* tip = RefreshTipRow();
    // Relies on the order of `LoadingTipStatus`: from `WaitLoad` on, a refresh is running or its
    // result is on show, and drags must not change the tip.
    if (!tip || mLoadingTipStatus >= LoadingTipStatus::WaitLoad) return;
    // Pulling down makes the content's y negative. With a tip height of 100, -120 arms the refresh
    // and going back to -80 disarms it.
    const bool pulledFar = mDollListView->content->anchoredPosition.y < -mLoadingTipItemHeight;
    if (pulledFar && mLoadingTipStatus == LoadingTipStatus::None) {
        mLoadingTipStatus = LoadingTipStatus::WaitRelease;
        UpdateLoadingTip(tip);
        tip->rect().anchoredPosition.y = mLoadingTipItemHeight;
    } else if (!pulledFar && mLoadingTipStatus == LoadingTipStatus::WaitRelease) {
        mLoadingTipStatus = LoadingTipStatus::None;
        UpdateLoadingTip(tip);
        tip->rect().anchoredPosition.y = 0;
    }
}

void UI_Home::OnDollListEndDrag() {
    ListItem* tip = RefreshTipRow();
    if (!tip || mLoadingTipStatus >= LoadingTipStatus::WaitLoad) return;
    // Dragging changes the tip row's height directly, and the list is told of it only here, once
    // the finger is up.
    mDollListView->OnItemSizeChanged(0);
    if (mLoadingTipStatus != LoadingTipStatus::WaitRelease) return;
    isPullToRefreshActive = true;
    mLoadingTipStatus = LoadingTipStatus::WaitLoad;
    UpdateLoadingTip(tip);
    // Blocks touches until `TickLoadedTip` takes the blocker away, after success and failure
    // alike.
    blocker->SetActive(true);
    xTime = Time().now;
    // The refresh goes in steps: the user info, then the first page, then `OnRefreshEnd`. A
    // failure of either request ends in `OnRefreshFailed`.
    DollServiceManager::Instance()->GetUserInfo({this, &UI_Home::OnRefreshUserInfo},
                                                {this, [this](int) { OnRefreshFailed(); }});
}

void UI_Home::OnRefreshUserInfo() {
    // Asks for page 0 directly and not through `RequestPage`, since `homeDollPage` still belongs
    // to the old list until the answer is in.
    DollServiceManager::Instance()->DollList(0, homePageSize, 0,
                                             {this,
                                              [this](const std::vector<DollItem>& page) {
                                                  // Only now is the list sure to be replaced: until then a
                                                  // page on its way belongs to the list that stays.
                                                  ++listGeneration_;
                                                  // `LoadMoreDoll` updates the rows only from
                                                  // `WaitLoad`, so an old `AllLoaded` or `Error` must
                                                  // be cleared here. The flag 1 leaves out the waiting
                                                  // icon at the bottom.
                                                  mLoadMoreTipStatus = LoadingTipStatus::WaitLoad;
                                                  UpdateLoadMoreTip(loadMoreItemX.Get(), 1);
                                                  RunUnhidden(OnRefreshEnd(page));
                                              }},
                                             {this, [this](int) { OnRefreshFailed(); }});
    // The balances and the mail are refreshed without waiting for the list's answer, so they are
    // updated even if that request fails.
    MessageBus& bus = Messages();
    bus.Send("RefreshCoinCount");
    bus.Send("RefreshHeartCount");
    bus.Send("RefreshDiamondCount");
    UpdateMailBox();
}

Routine UI_Home::OnRefreshEnd(std::vector<DollItem> dollItems) {
    const Handle<UI_Home> self = this;
    // Read after the answer has raised the generation, so the page handed to `LoadMoreDoll` below
    // counts as current.
    const int generation = listGeneration_;
    // The wait reads nothing of the lobby, which a logout may destroy meanwhile.
    const double began = xTime;
    // Keeps the waiting tip up for a minimum time: an answer after 0.3 seconds is held for about
    // 0.5 more, and one after 1.2 is not held back.
    co_await Until([began] { return Time().now - began >= kLeastRefreshSeconds; });
    if (!self) co_return;
    homeDollPage = 0;
    homeDollList.clear();
    // The list is empty now, so only its three fixed rows remain until the new machines join.
    SetDollCount(true);
    mDollListView->RefreshAllShownItems();
    refreshFailed_ = false;
    mLoadingTipStatus = LoadingTipStatus::Loaded;
    mDataLoadedTipShowLeftTime = kLoadedTipSeconds;
    UpdateLoadingTip(RefreshTipRow());
    isPullToRefreshActive = false;
    // The first page goes through the same routine as later ones, which appends it and moves the
    // page number from 0 to 1.
    RunUnhidden(LoadMoreDoll(std::move(dollItems), generation));
}

// The old machines and page number stay as they were. `Loaded` is used for failure too, so that
// the same countdown removes the tip and the blocker, while `refreshFailed_` picks the wording.
void UI_Home::OnRefreshFailed() {
    refreshFailed_ = true;
    mLoadingTipStatus = LoadingTipStatus::Loaded;
    mDataLoadedTipShowLeftTime = kLoadedTipSeconds;
    UpdateLoadingTip(RefreshTipRow());
    isPullToRefreshActive = false;
}

void UI_Home::TickLoadedTip() {
    if (mLoadingTipStatus != LoadingTipStatus::Loaded) return;
    // Counts down by the time since the last frame, so this has to be called once a frame.
    mDataLoadedTipShowLeftTime -= Time().delta;
    if (mDataLoadedTipShowLeftTime > 0) return;
    mLoadingTipStatus = LoadingTipStatus::None;
    // The blocker goes whether or not the tip is still in view, or the list would take no touch again.
    blocker->SetActive(false);
    ListItem* tip = RefreshTipRow();
    if (!tip) return;
    UpdateLoadingTip(tip);
    tip->rect().anchoredPosition.y = -mLoadingTipItemHeight;
    mDollListView->OnItemSizeChanged(0);
}

void UI_Home::UpdateLoadingTip(ListItem* row) {
    ListTip* tip = row ? row->node().GetInChildren<PullAndRefresh>(true) : nullptr;
    if (!tip) return;
    const float h = mLoadingTipItemHeight;
    switch (mLoadingTipStatus) {
        case LoadingTipStatus::None:
            tip->mRoot->SetActive(false);
            // Without a height the hidden tip leaves no gap at the top of the list.
            row->rect().SetHeight(0);
            break;
        case LoadingTipStatus::WaitRelease:
            ShowTip(*tip, true, "松开刷新", false);
            row->rect().SetHeight(h);
            break;
        case LoadingTipStatus::WaitLoad:
            ShowTip(*tip, true, "", true);
            row->rect().SetHeight(h);
            break;
        case LoadingTipStatus::Loaded:
            ShowTip(*tip, true, refreshFailed_ ? "刷新失败" : "刷新成功", false);
            row->rect().SetHeight(h);
            break;
        default: break;
    }
}

void UI_Home::UpdateLoadMoreTip(ListItem* row, int flag) {
    ListTip* tip = row ? row->node().GetInChildren<PullToLoadMore>(true) : nullptr;
    if (!tip) return;
    switch (mLoadMoreTipStatus) {
        case LoadingTipStatus::None: ShowTip(*tip, true, "继续下拉以加载更多娃娃", false); break;
        case LoadingTipStatus::WaitLoad: ShowTip(*tip, false, nullptr, flag != 1); break;
        case LoadingTipStatus::AllLoaded: ShowTip(*tip, true, "没有更多的娃娃啦", false); break;
        case LoadingTipStatus::Error: ShowTip(*tip, true, "加载失败，顶部下拉可强制刷新。", false); break;
        default: break;
    }
}

}  // namespace morvelle
