/*
 * Fetches the lists that screens show, such as dolls, series, activities, charge points and
 * histories. Each method packs its arguments into a request and gives it to `Call` with a success
 * step, which runs once the server has answered without an error. Some steps store the list in the
 * manager before the caller hears of it; the others hand it over and keep nothing. A failure takes
 * the error path instead and leaves the stored lists as they were.
 */
#include <algorithm>

#include "server/calls/call_pattern.h"

namespace morvelle {
namespace {

constexpr int kLobbyActivity = 0;
constexpr int kPanelActivity = 1;

/// Priorities are texts, so "10" comes before "9".
std::vector<ActivityItem> ByPriority(std::vector<ActivityItem> activities, int actType) {
    // Items of any other type drop out: with types 0, 1, 0 and 2, the lobby list keeps two, the
    // panel list one, and the last item reaches neither.
    std::erase_if(activities, [=](const ActivityItem& item) { return item.actType != actType; });
    // The sort is stable, so items of equal priority stay in the server's order: "2", "10", "2"
    // becomes "10", "2", "2" with the first "2" still ahead of the other.
    std::ranges::stable_sort(activities, {}, &ActivityItem::priority);
    return activities;
}

}  // namespace

HttpHandle DollServiceManager::DollList(int page, int pageSize, int dollId, OnList<DollItem> callback,
                                        OnError onError) {
    const DollListRequest request{.page = page, .pageSize = pageSize, .dollId = dollId};
    return Call(__func__, request, onError, HandList(callback));
}

HttpHandle DollServiceManager::SeriesList(OnList<SeriesItem> callback, OnError onError) {
    // `KeepList` holds `seriesList` by reference and fills it first, so a callback that reads the
    // member finds the new list.
    return Call(__func__, SeriesListRequest{}, onError, KeepList(seriesList, callback));
}

HttpHandle DollServiceManager::SeriesDollList(int seriesId, OnList<DollItem> callback, OnError onError) {
    return Call(__func__, SeriesDollListRequest{.seriesId = seriesId}, onError,
                [=, this](const auto& response) {
                    // Replaces the entry of this series alone. `seriesId` is captured by value,
                    // since the answer comes after this method has returned.
                    seriesDollListDict[seriesId] = response.list;
                    callback(response.list);
                });
}

HttpHandle DollServiceManager::Activity(OnList<ActivityItem> callback, OnError onError) {
    return Call(__func__, ActivityRequest{}, onError, [=, this](const auto& response) {
        // `ByPriority` works on its own copy, so the callback below still gets the full list in
        // the server's order.
        activityItemList = ByPriority(response.list, kLobbyActivity);
        panelItemList = ByPriority(response.list, kPanelActivity);
        callback(response.list);
    });
}

HttpHandle DollServiceManager::ChargePoint(OnList<ChargeItem> callback, OnError onError) {
    // The answer replaces the kept list whole, so an empty answer empties it.
    return Call(__func__, ChargePointRequest{}, onError, KeepList(chargeList, callback));
}

HttpHandle DollServiceManager::Promotion(OnList<PromotionItem> callback, OnError onError) {
    return Call(__func__, PromotionRequest{}, onError, KeepList(promotionItemList, callback));
}

HttpHandle DollServiceManager::Notice(OnList<NoticeItem> callback, OnError onError) {
    return Call(__func__, NoticeRequest{}, onError, HandList(callback));
}

HttpHandle DollServiceManager::Message(OnList<MessageItem> callback, OnError onError) {
    return Call(__func__, MessageRequest{}, onError, HandList(callback));
}

HttpHandle DollServiceManager::CatchHistory(DateTime beginTime, DateTime endTime,
                                            const std::vector<int>& statusList, int page, int pageSize,
                                            bool showLast, Callback<const CaughtDolls&> callback,
                                            OnError onError) {
    // Times travel as Unix milliseconds, so a range of one day has an `.end` 86,400,000 above its
    // `.begin`.
    const CatchHistoryRequest request{.begin = beginTime.unixMilliseconds,
                                      .end = endTime.unixMilliseconds,
                                      .statusList = statusList,
                                      .page = page,
                                      .pageSize = pageSize,
                                      .showLast = showLast};
    return Call(__func__, request, onError, HandList(callback));
}

HttpHandle DollServiceManager::GoldHistory(DateTime beginTime, DateTime endTime, int page, int pageSize,
                                           OnList<ConsumeHistoryItem> callback, OnError onError) {
    const GoldHistoryRequest request{.begin = beginTime.unixMilliseconds,
                                     .end = endTime.unixMilliseconds,
                                     .page = page,
                                     .pageSize = pageSize};
    return Call(__func__, request, onError, HandList(callback));
}

HttpHandle DollServiceManager::DiamondHistory(DateTime beginTime, DateTime endTime, int page, int pageSize,
                                              OnList<ConsumeHistoryItem> callback, OnError onError) {
    const DiamondHistoryRequest request{.begin = beginTime.unixMilliseconds,
                                        .end = endTime.unixMilliseconds,
                                        .page = page,
                                        .pageSize = pageSize};
    // Nothing is kept, so a page that is needed later is the caller's to hold.
    return Call(__func__, request, onError, HandList(callback));
}

}  // namespace morvelle
