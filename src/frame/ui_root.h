#pragma once

#include "engine/assets/texture.h"
#include "engine/core/message_bus.h"
#include "frame/singleton.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

struct NoticeItem;

/// The app's canvas. It opens the first view and looks after what lies over all of them: the busy overlay,
/// the back key and the banner with the server's notices.
class UIRoot : public Pattern::Singleton<UIRoot> {
    COMPONENT(UIRoot, Component)

public:
    static constexpr bool kNeedsRect = true;

    Handle<RectTransform> loadingRect;
    Handle<CanvasGroup> globalMessage;
    Handle<Image> globalMessageAvatar;
    Handle<Text> txtGlobalMessageForWidth;
    Handle<Text> txtGlobalMessageForAnimation;
    std::vector<TexturePtr> fakeAvatars;

    bool isBusy() const { return m_IsBusy; }
    /// Raises or lowers the overlay that blocks touches and the back key. Views use their own `SetBusy`.
    void SetBusy(bool busy, const Object* holder = nullptr);
    /// Lowers the overlay if `holder` was the last to raise it.
    void ReleaseBusy(const Object& holder);
    /// A notice is on the banner or waits for its turn there.
    bool HasNoticesToShow() const { return globalMessageStatus != 0 || !noticePool.empty(); }

    RectTransform& rectTransform() const { return rect(); }
    /// Scales the canvas to the screen's width (0) or height (1), where the root has a scaler.
    void MatchWidthOrHeight(float match) const;

private:
    struct PooledNotice {
        int id;
        std::string content;
        std::string headImg;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    /// The root stays within reach of the views that are destroyed with it.
    void OnDestroy() override {}

    static bool IsLoggedIn();
    Routine StartUp();
    void OnOpenViewMessage(const Message& message);
    void RequestBack();
    void OnHostAction(const std::string& action);

    // ui_root_notices.cpp
    void UpdateNotices();
    void RequestNotices();
    void Pool(const NoticeItem& notice);
    Routine PrepareBanner();
    /// Asks for the notice's avatar, which the banner waits for a while; a default one stands in for a
    /// picture that does not come.
    void FetchAvatar(const std::string& address);
    void ShowBanner(int noticeId);
    Routine FlashBanner(int noticeId);
    void EndBanner(int noticeId);

    bool m_IsBusy = false;
    ObjectId busyHolder_;

    int globalMessageStatus = 0;           ///< 1 while a banner is being prepared or shown.
    std::vector<PooledNotice> noticePool;  ///< In the order of arrival, no id twice.
    int lastNoticeId = 0;                  ///< The highest id shown.
    double lastGetNoticeTime = 0;
    TexturePtr arrivedAvatar_;
    int avatarRequest_ = 0;  ///< Tells the answer to the latest request from late ones.
};

}  // namespace morvelle
