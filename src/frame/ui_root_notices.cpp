// The server's notices, shown one by one as a banner over the lobby.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frame/extensions_string.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

// Least time between two polls, compared with the difference of two `Time().now` readings.
constexpr double kPollSeconds = 60;
constexpr float kFadeSeconds = 0.5f;
constexpr float kShownSeconds = 2;

bool IsLobbyStacked() {
    return UIManager::Instance()->GetViewOfClass("UI_Home") != nullptr;
}

}  // namespace

void UIRoot::UpdateNotices() {
    if (!IsLoggedIn()) return;
    // `lastGetNoticeTime` starts at 0 and the request in `StartUp` does not set it. With the clock
    // at 30 nothing is polled, at 61 a request goes out, and the next follows after 121. Answers
    // that overlap do no harm, since `Pool` drops the ids it knows.
    if (Time().now - lastGetNoticeTime > kPollSeconds) {
        RequestNotices();
        lastGetNoticeTime = Time().now;
    }
    if (IsLobbyStacked() && GameManager::Instance()->enableNotification && globalMessageStatus == 0)
        StartRoutine(PrepareBanner());
}

void UIRoot::RequestNotices() {
    DollServiceManager::Instance()->Notice({this, [this](const std::vector<NoticeItem>& notices) {
                                                for (const NoticeItem& notice : notices) Pool(notice);
                                            }});
}

void UIRoot::Pool(const NoticeItem& notice) {
    // Answers may repeat notices. With 7 as the highest id shown and 9 waiting, an incoming 6, 7
    // or 9 is dropped, while 8 is queued behind 9. It is still shown after 9, because ids are
    // checked only on arrival.
    const bool known = std::ranges::count(noticePool, notice.id, &PooledNotice::id) > 0;
    if (notice.id > lastNoticeId && !known) noticePool.push_back({notice.id, notice.content, notice.headImg});
}

Routine UIRoot::PrepareBanner() {
    if (noticePool.empty()) co_return;
    // Set before the first wait, so that `UpdateNotices` does not start a second banner in the
    // next frame. It stays 1 until `EndBanner`.
    globalMessageStatus = 1;
    co_await Seconds(Random().Int(2, 10));

    // A copy, because answers that arrive during the waits below may grow the pool and move its
    // elements. The original stays in the pool until `EndBanner`, so a repeated answer finds its
    // id there and does not queue it again.
    const PooledNotice notice = noticePool.front();
    txtGlobalMessageForWidth->text = notice.content;
    txtGlobalMessageForAnimation->text = notice.content;
    arrivedAvatar_.reset();
    if (!ExtensionsString::IsNullOrWhiteSpace(notice.headImg)) {
        const double giveUpAt = Time().now + NetworkAssetsManager::kMostWaitSeconds;
        FetchAvatar(notice.headImg);
        co_await Until([this, giveUpAt] { return arrivedAvatar_ || Time().now >= giveUpAt; });
        ++avatarRequest_;  // A picture that comes later belongs to no banner.
    }
    // Reached without a picture when the notice has no address or the wait ran out. If there are
    // no default avatars either, the sprite is set to null.
    if (!arrivedAvatar_ && !fakeAvatars.empty())
        arrivedAvatar_ = fakeAvatars[Random().Int(0, static_cast<int>(fakeAvatars.size()))];
    globalMessageAvatar->sprite = std::exchange(arrivedAvatar_, nullptr);
    ShowBanner(notice.id);
}

void UIRoot::FetchAvatar(const std::string& address) {
    // Each request captures its own number. If this one is 5, the end of the wait raises the
    // counter to 6, and a picture arriving afterwards compares 5 with 6 and is dropped.
    const int request = ++avatarRequest_;
    NetworkAssetsManager::Instance()->SetAsyncTexture(address, {this, [this, request](TexturePtr texture) {
                                                                    if (request == avatarRequest_)
                                                                        arrivedAvatar_ = std::move(texture);
                                                                }});
}

void UIRoot::ShowBanner(int noticeId) {
    // The pool keeps the order of arrival, so an older notice may follow; one shown already must not come
    // back.
    lastNoticeId = std::max(lastNoticeId, noticeId);
    StartRoutine(FlashBanner(noticeId));
}

Routine UIRoot::FlashBanner(int noticeId) {
    globalMessage->SetActive(true);
    globalMessage->node().SetAsLastSibling();
    co_await EndOfFrame();
    globalMessage->SetActive(false);
    co_await EndOfFrame();
    globalMessage->SetActive(true);

    RectTransform& sliding = txtGlobalMessageForAnimation->rect();
    // Both waits of a banner are counted from the start of the sequence: it fades in from 0 to 0.5
    // s, stands until 2 s and has faded out at 2.5 s, when `EndBanner` runs.
    Sequence(*this)
        .Insert(0, TweenAlpha(*globalMessage, 1, kFadeSeconds))
        .Insert(0, TweenPivotY(sliding, 1, kFadeSeconds))
        .Insert(kShownSeconds, TweenAlpha(*globalMessage, 0, kFadeSeconds))
        .Insert(kShownSeconds, TweenPivotY(sliding, 0, kFadeSeconds))
        .AppendCallback({this, [this, noticeId] { EndBanner(noticeId); }});
}

void UIRoot::EndBanner(int noticeId) {
    std::erase_if(noticePool, [noticeId](const PooledNotice& notice) { return notice.id == noticeId; });
    globalMessageStatus = 0;
    // The tweens start from the values they find, so alpha and pivot are put back for the next
    // banner. The text's vertical pivot then runs from 2 to 1 on the way in and from 1 to 0 on the
    // way out.
    globalMessage->SetActive(false);
    globalMessage->alpha = 0;
    txtGlobalMessageForAnimation->rect().pivot = {0, 2};
}

}  // namespace morvelle
