/*
 * Shares the player's invitation, as a web page link to a chat or as a captured picture to the
 * timeline. Both actions first pass the SharesInvite check and do nothing if it fails. The chat
 * share finishes in one step, while the timeline share continues in ShareCard once the capture has
 * a path.
 */
#include "screens/lobby/share/ui_popup_share.h"

#include "engine/core/describe.h"
#include "engine/core/strings.h"
#include "frame/tuple.h"
#include "host/call_manager.h"
#include "screens/shared/invite_card.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr int kChat = 0;
constexpr int kTimeline = 1;

struct ShareTexts {
    std::string title;
    std::string description;
};

/// The promotion's own texts with the player filled in, or the standing ones without a promotion.
ShareTexts InviteTexts() {
    const DollServiceManager& session = *DollServiceManager::Instance();
    const std::string name = InviteCard::DisplayName();
    if (session.promotionItemList.empty())
        return {"“" + name + "”邀请你来玩Morvelle", "最流畅的在线娃娃机，抓到寄到家！"};

    const auto fill = [&](std::string text) {
        // The id is filled in before the name, so a player name that happens to contain "{userId}"
        // is shown as typed.
        text = ReplaceAll(text, "{userId}", std::to_string(session.loggedUserId));
        return ReplaceAll(text, "{username}", name);
    };
    const PromotionItem& promotion = session.promotionItemList.front();
    return {fill(promotion.name), fill(promotion.content)};
}

}  // namespace

DESCRIBE(UI_Popup_Share, FIELDS(sharePageName), ACTIONS(ShareToWXSceneSession, ShareToWXSceneTimeline))

void UI_Popup_Share::OnOpenViewBefore(const std::any& args) {
    // Without a page name in the arguments, the current one stays.
    if (const auto* page = Tuple::ToTuple<std::string>(args)) sharePageName = page->Item1;
}

void UI_Popup_Share::ShareToWXSceneSession() {
    if (!SharesInvite()) return;
    const ShareTexts texts = InviteTexts();
    CallManager::Instance()->Share_WXWebpage(kChat, DollServiceManager::Instance()->GetWebPageUrl(),
                                             texts.title, texts.description, {});
    Close(false);
}

void UI_Popup_Share::ShareToWXSceneTimeline() {
    if (!SharesInvite()) return;
    // The popup stays open during the capture, and ShareCard closes it after passing the picture
    // on.
    InviteCard::Capture({this, &UI_Popup_Share::ShareCard});
}

void UI_Popup_Share::ShareCard(const std::string& path) {
    CallManager::Instance()->Share_WXImage(kTimeline, path, {});
    Close(false);
}

}  // namespace morvelle
