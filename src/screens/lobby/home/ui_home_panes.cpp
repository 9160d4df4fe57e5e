// The panes of the main tab, and the jumps that activities and the catch log make to a machine or series.
#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/text.h"
#include "frame/rows.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/tiles/doll_template.h"
#include "screens/lobby/tiles/series_template.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

// Told by the jumps alike when a request fails and when the answer holds no such series or
// machine.
constexpr const char* kUnknownError = "服务器发生未知错误，请稍候重试。";

}  // namespace

// Applies the spacing for two or three columns; with another column count the grid keeps what it
// has. The picture is scaled on the template alone, so tiles already standing in the grid are not
// touched. Two cells and their gap span 2 × 498 + 25 = 1021 units, three cells and their gaps 3 ×
// 328.68 + 2 × 16 = 1018.04, so both layouts fill nearly the same width.
void UI_Home::LayOutSeriesGrid() {
    auto* grid = seriesListScrollRect->content->Get<GridLayoutGroup>();
    Node* picture = seriesListScrollRect->content->Find("SeriesTemplate/Image (1)");
    if (!grid) return;
    if (columnCount == 2) {
        grid->padding = {28, 0, 324, 40};
        grid->cellSize = {498, 490};
        grid->spacing = {25, 25};
        if (picture) picture->localScale = Vec3(1);
    } else if (columnCount == 3) {
        grid->padding = {31, 0, 324, 40};
        grid->cellSize = {328.68f, 323.4f};
        grid->spacing = {16, 25};
        if (picture) picture->localScale = Vec3(0.88f);
    }
}

// Leaves active just the one of the three panes that is passed in. The single commonPart node is
// shared by them and moves to the pane being shown, so whatever opens a pane should go through
// here, or commonPart stays behind in a hidden one.
void UI_Home::ShowPane(const Handle<ScrollRect>& pane) {
    for (const Handle<ScrollRect>& each :
         {dollListScrollRect, seriesListScrollRect, seriesDollListScrollRect})
        each->SetActive(each == pane);
    if (pane != dollListScrollRect) {
        commonPart->SetParent(*pane->content);
        // Within a series pane commonPart belongs to the scrolled content, and being the first
        // child it comes before the tiles or rows, including those added when a request completes
        // later.
        commonPart->SetAsFirstSibling();
    } else if (reservedCPAnchor) {
        commonPart->SetParent(*reservedCPAnchor);
    }
    // The position counts from the parent, so after the move it is set back to the new parent's
    // anchor.
    commonPart->anchoredPosition = Vec2(0);
}

// The second panel belongs to this pane and appears only when there are activities to list; both
// series panes hide it.
void UI_Home::OpenDollList() {
    secondPanel->SetActive(!DollServiceManager::Instance()->activityItemList.empty());
    ShowPane(dollListScrollRect);
}

// Shows the pane first and fills it once. The flag is raised before the request goes out, so
// opening the tab again while the answer is pending neither asks twice nor builds the tiles twice.
void UI_Home::OpenSeriesListUI() {
    secondPanel->SetActive(false);
    ShowPane(seriesListScrollRect);
    if (seriesListInited) return;
    seriesListInited = true;
    // The list may already be there, for instance because GoToSeries loaded it without building
    // the grid.
    if (!DollServiceManager::Instance()->seriesList.empty()) {
        BuildSeriesGrid();
        return;
    }
    // A failed load is tried again the next time the tab is opened.
    DollServiceManager::Instance()->SeriesList({this, [this](const auto&) { BuildSeriesGrid(); }},
                                               {this, [this](int code) {
                                                    seriesListInited = false;
                                                    DollServiceManager::Instance()->HandleErrorCode(code);
                                                }});
}

// Adds a tile for each series, lowest priority number first. Tiles from an earlier run are not
// removed, so a second run would double them; seriesListInited prevents that in OpenSeriesListUI.
void UI_Home::BuildSeriesGrid() {
    loadingIndicator_SeriesList->SetActive(false);
    // Sorted as a copy, so that the service's own list keeps its order for its other readers. The
    // sort is stable: priorities 2, 1, 1 put the second and third series first, in the order they
    // came.
    std::vector<SeriesItem> series = DollServiceManager::Instance()->seriesList;
    std::stable_sort(series.begin(), series.end(),
                     [](const SeriesItem& a, const SeriesItem& b) { return a.priority < b.priority; });
    if (series.empty()) return;
    const SeriesTemplate& tile =
        *seriesListScrollRect->content->Find("SeriesTemplate")->Get<SeriesTemplate>();
    // The template lies in the same content as the tiles and would otherwise show up as one of
    // them.
    tile.SetActive(false);
    for (const SeriesItem& each : series) AddRow(tile, each.name, each).node().localScale = Vec3(1);
}

// Empties the pane of the previous series, then fills it from the service's cache or by a request
// whose handle is kept in seriesDollListRequest. The abort has to come before the rows are cleared
// and a new request is stored, since the handle can hold one request at a time.
void UI_Home::OpenSeriesDollListUI(const SeriesItem& series) {
    secondPanel->SetActive(false);
    // Replace rather than Listen, because this runs for every series opened and the handlers would
    // pile up on the button.
    seriesDollListBackButton->onClick.Replace({this, [this] {
                                                   AbortSeriesDollList();
                                                   OpenSeriesListUI();
                                               }});
    // The machines of a series asked for before would come under this one's title.
    AbortSeriesDollList();
    seriesDollListTitleText->text = series.name;
    // Rows are recognised by the prefix of their name, which leaves the rest of the content alone.
    // They are destroyed at once because cached machines are added further down in this same call.
    for (Node* child : seriesDollListScrollRect->content->Children())
        if (child->name.starts_with("DollListRow_")) child->DestroyNow();
    const auto& cached = DollServiceManager::Instance()->seriesDollListDict;
    if (const auto found = cached.find(series.id); found != cached.end()) {
        loadingIndicator_SeriesDollList->SetActive(false);
        BuildSeriesDollRows(found->second);
    } else {
        loadingIndicator_SeriesDollList->SetActive(true);
        seriesDollListRequest = DollServiceManager::Instance()->SeriesDollList(
            series.id, {this, [this](const std::vector<DollItem>& dolls) {
                            BuildSeriesDollRows(dolls);
                            loadingIndicator_SeriesDollList->SetActive(false);
                        }});
    }
    ShowPane(seriesDollListScrollRect);
}

// Does nothing when no request is pending, so callers need not check first.
void UI_Home::AbortSeriesDollList() const {
    if (seriesDollListRequest.IsPending()) seriesDollListRequest.Abort();
}

// Appends rows below whatever the content holds; the caller clears the old ones. The row template
// is borrowed from the main list and picked by column count, so it must have at least columnCount
// children, each with a DollTemplate.
void UI_Home::BuildSeriesDollRows(const std::vector<DollItem>& dolls) {
    Node& content = *seriesDollListScrollRect->content;
    const RectTransform& rowTemplate =
        mDollListView->ItemTemplate("DollListRow_" + std::to_string(columnCount));
    // Rounds up so that a part-filled row still counts: 7 machines in 3 columns give (7 + 2) / 3 =
    // 3 rows, and no machines give (0 + 2) / 3 = 0.
    const int rows = static_cast<int>((dolls.size() + columnCount - 1) / columnCount);
    for (int i = 0; i < rows; ++i) {
        Node& row = Instantiate(rowTemplate, content);
        row.localScale = Vec3(1);
        row.SetActive(true);
        for (int c = 0; c < columnCount; ++c) {
            DollTemplate& tile = *row.Child(c).Get<DollTemplate>();
            // Row by row, left to right. With 7 machines in 3 columns the last row covers indexes
            // 6, 7 and 8; the first is filled and the other two cells are hidden.
            const size_t at = c + static_cast<size_t>(columnCount) * i;
            tile.Init();
            tile.SetActive(at < dolls.size());
            if (at < dolls.size()) tile.FillData(dolls[at]);
        }
    }
}

// Switches to the series tab and opens one series there. If the series list is not loaded yet, the
// screen is held busy until the answer arrives, and both outcomes must release it.
void UI_Home::GoToSeries(int seriesId) {
    currentNav = navSeriesList;
    SelectTab(*navSeriesList, false);
    if (!DollServiceManager::Instance()->seriesList.empty()) {
        OpenSeriesById(seriesId);
        return;
    }
    SetBusy(true);
    DollServiceManager::Instance()->SeriesList({this,
                                                [this, seriesId](const auto&) {
                                                    SetBusy(false);
                                                    OpenSeriesById(seriesId);
                                                }},
                                               {this, [this](int) {
                                                    SetBusy(false);
                                                    CallManager::Instance()->Tell(kUnknownError);
                                                }});
}

// Reads the service's list, so it must run after that list has loaded. An id that is not in it is
// told as an error and the current pane stays.
void UI_Home::OpenSeriesById(int seriesId) {
    const auto& series = DollServiceManager::Instance()->seriesList;
    const auto found = std::find_if(series.begin(), series.end(),
                                    [seriesId](const SeriesItem& s) { return s.id == seriesId; });
    if (found == series.end()) {
        CallManager::Instance()->Tell(kUnknownError);
        return;
    }
    OpenSeriesDollListUI(*found);
}

// A machine already in the home list opens without a request; any other is looked up on the server
// by its id.
void UI_Home::GoToDoll(int dollId) {
    const auto found = std::find_if(homeDollList.begin(), homeDollList.end(),
                                    [dollId](const DollItem& doll) { return doll.id == dollId; });
    if (found != homeDollList.end()) {
        DollTemplate::OpenMachine(*found);
        return;
    }
    SetBusy(true);
    DollServiceManager::Instance()->DollList(0, 0, dollId,
                                             {this,
                                              [this](const std::vector<DollItem>& dolls) {
                                                  SetBusy(false);
                                                  // Exactly one machine is expected for an id, so an
                                                  // empty answer and one with several are both told as
                                                  // an error.
                                                  if (dolls.size() == 1) {
                                                      DollTemplate::OpenMachine(dolls.front());
                                                  } else {
                                                      CallManager::Instance()->Tell(kUnknownError);
                                                  }
                                              }},
                                             {this, [this](int) {
                                                  SetBusy(false);
                                                  CallManager::Instance()->Tell(kUnknownError);
                                              }});
}

}  // namespace morvelle
