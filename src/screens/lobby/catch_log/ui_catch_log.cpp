/*
 * Asks the service for the catch history when the view opens and builds one row per machine from
 * the answer. The rows are copies of a hidden template inside the scroll content. They are also
 * kept by machine id, so that a later catch can update the time on its row without another
 * request.
 */
#include "screens/lobby/catch_log/ui_catch_log.h"

#include <set>

#include "engine/assets/instantiate.h"
#include "engine/core/describe.h"
#include "screens/lobby/history_window.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

/// The first record of each machine, machines in the order in which they first occur.
CaughtDolls FirstOfEachMachine(const CaughtDolls& list) {
    CaughtDolls firsts;
    std::set<int> seen;
    for (const auto& record : list) {
        // insert reports true only for a new id, so records of machines 5, 3, 5 leave the first
        // and second. The list has to come newest first for the row to show the latest catch.
        if (seen.insert(record->dollId).second) firsts.push_back(record);
    }
    return firsts;
}

}  // namespace

DESCRIBE(UI_CatchLog, FIELDS(scrollRect, loadingIndicator, noCatch))

void UI_CatchLog::OnOpenViewAfter() {
    const HistoryWindow window;
    DollServiceManager::Instance()->CatchHistory(window.begin, window.end, {0, 1, 2, 3, 4, 5}, 0, -1, true,
                                                 {this, &UI_CatchLog::OnCatchHistory});
}

void UI_CatchLog::OnCatchHistory(const CaughtDolls& list) {
    Node& content = *scrollRect->content;
    auto& rowTemplate = *content.Find("CatchLogTemplate")->Get<CatchLogTemplate>();
    // Hidden before it is copied, so that a row is filled before it is shown.
    rowTemplate.SetActive(false);
    const CaughtDolls firsts = FirstOfEachMachine(list);
    for (const auto& record : firsts) {
        CatchLogTemplate& row = Instantiate(rowTemplate, content);
        row.node().localScale = Vec3(1);
        row.FillData(record);
        row.node().name = std::to_string(record->id);
        row.SetActive(true);
        dict[record->dollId] = &row;
    }
    if (noCatch) noCatch->SetActive(firsts.empty());
    loadingIndicator->SetActive(false);
}

void UI_CatchLog::SetLastCatchTime(int dollId, DateTime dateTime) {
    // The handle is checked too, as a row may be gone while its entry remains.
    if (const auto row = dict.find(dollId); row != dict.end() && row->second)
        row->second->ShowLastCatchTime(dateTime);
}

}  // namespace morvelle
