// The banner: an endless carousel of the lobby's activities that turns every few seconds.
#include <memory>

#include "engine/core/engine.h"
#include "frame/widgets/virtualizing_scroll_rect.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/tiles/activity_template.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr double kSecondsPerSlide = 3;

}  // namespace

void UI_Home::OnFillBanner(int page, const std::vector<Handle<Node>>& items) {
    const auto& activities = DollServiceManager::Instance()->activityItemList;
    if (activities.empty()) return;
    const int count = static_cast<int>(activities.size());
    const int needed = std::min(count, static_cast<int>(items.size()));
    // The callbacks below run after this call has returned, so they share one counter on the heap.
    // Each fill counts its own pictures.
    auto completed = std::make_shared<int>(0);
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        auto* tile = items[k] ? items[k]->Get<ActivityTemplate>() : nullptr;
        // The slot before the current page comes first, and adding `count` wraps negative values
        // round. With 4 activities, page 0 and k 0, -1 % 4 is -1, and (-1 + 4) % 4 gives 3, the
        // last activity.
        const ActivityItem& activity = activities[((page + k - 1) % count + count) % count];
        if (!tile || (tile->filled && tile->data.id == activity.id)) continue;
        tile->FillData(activity, {this, [this, completed, needed] {
                                      if (++*completed >= needed) UncoverBanner();
                                  }});
    }
    if (!isSlidersReady) RunUnhidden(UncoverBannerAtTheLatest());
}

Routine UI_Home::UncoverBannerAtTheLatest() {
    // One picture that never comes would otherwise keep the banner covered, still and untouchable for good.
    const Handle<UI_Home> self = this;
    co_await Seconds(NetworkAssetsManager::kMostWaitSeconds);
    // The handle is tested first because the lobby may be gone after the wait. The flag keeps a
    // late timer from restarting the slide clock.
    if (self && !isSlidersReady) UncoverBanner();
}

void UI_Home::UncoverBanner() {
    isSlidersReady = true;
    sliderBlockingMask->SetActive(false);
    // Starting the clock here gives the first slide its full time in view.
    lastSlideTime = Time().now;
}

void UI_Home::TickBanner() {
    if (!isSlidersReady || Time().now - lastSlideTime <= kSecondsPerSlide) return;
    auto* carousel = homeSlider->Get<VirtualizingScrollRect>();
    if (carousel->isSettled) carousel->NextPage();
    // The clock restarts even when an unsettled carousel was not turned, so the next attempt comes
    // a full interval later.
    lastSlideTime = Time().now;
}

}  // namespace morvelle
