/*
 * Checks what the share sheets hand to the host when the player picks a chat or the timeline. A
 * test opens a sheet with its arguments, taps a target, waits a second and reads the last recorded
 * share as JSON, where scene 0 is the chat and scene 1 the timeline. An invite goes to a chat as a
 * web card and to the timeline as a picture file. The texts depend on the session, so a test that
 * changes the session does it before opening the sheet.
 */
#include "engine/assets/picture.h"
#include "engine/core/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "frame/ui_manager.h"
#include "host/screen_shot_manager.h"
#include "host/share_invite_page.h"
#include "journeys/social_journey.h"
#include "server/doll_service_manager.h"
#include "support/shots.h"

namespace morvelle {
namespace {

class ShareJourney : public SocialJourney {};

TEST_F(ShareJourney, TheInviteGoesToAChatAsThePromotionsCard) {
    Open("UI/UI_Popup_Share", Tuple::Create("Share_InvitePage"));
    SaveShotIfAsked("share_sheet");
    Run("tap 微信好友");
    Wait(1);
    const auto share = LastShare();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->at("scene"), 0);
    EXPECT_EQ(share->at("webpageUrl"), DollServiceManager::Instance()->GetWebPageUrl());
    // The sandbox's player has no name, so the promotion's "{username}" reads as a guest.
    EXPECT_EQ(share->at("title"), "游客邀请你一起抓娃娃");
    EXPECT_EQ(share->at("description"), "填写我的邀请码，我们各得100金币！");
    EXPECT_NE(UIManager::Instance()->ActiveViewName(), "UI_Popup_Share");
}

TEST_F(ShareJourney, WithoutAPromotionTheCardCarriesThePlayersName) {
    // Drops the promotions that the set-up loaded, so the title has to quote the name set on the
    // next line.
    DollServiceManager::Instance()->promotionItemList.clear();
    DollServiceManager::Instance()->loginResponse->name = "小林";
    Open("UI/UI_Popup_Share", Tuple::Create("Share_InvitePage"));
    Run("tap 微信好友");
    Wait(1);
    const auto share = LastShare();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->at("title"), "“小林”邀请你来玩Morvelle");
    EXPECT_EQ(share->at("description"), "最流畅的在线娃娃机，抓到寄到家！");
}

TEST_F(ShareJourney, TheInviteGoesToTheTimelineAsTheInviteCardsPicture) {
    Open("UI/UI_Popup_Share", Tuple::Create("Share_InvitePage"));
    Run("tap 朋友圈");
    Wait(1);
    const auto share = LastShare();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->at("scene"), 1);
    const std::string path = ScreenShotManager::ScreenShotPath();
    EXPECT_EQ(share->at("imgPath"), path);
    // Reads the code back out of the saved picture: it must be legible as drawn and lead to the
    // same page as the chat card.
    EXPECT_EQ(DecodeQRCode(path), DollServiceManager::Instance()->GetWebPageUrl());
    const auto picture = engine::Picture::Decode(*engine::ReadFile(path));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);
    EXPECT_NE(UIManager::Instance()->ActiveViewName(), "UI_Popup_Share");
}

TEST_F(ShareJourney, TheCardOfAPlayerWithoutAvatarShowsTheDefaultOne) {
    const DollServiceManager& session = *DollServiceManager::Instance();
    ASSERT_FALSE(session.avatar) << "the sandbox's player has no picture of their own";
    Open("UI/UI_Popup_Share", Tuple::Create("Share_InvitePage"));
    Run("tap 朋友圈");
    Wait(1);
    const Node* page = ScreenShotManager::Instance()->screenShotCanvas->node().Find("Share_InvitePage");
    ASSERT_TRUE(page);
    const TexturePtr& shown = page->Get<Share_InvitePage>()->Avatar->sprite;
    EXPECT_TRUE(shown);
    // Compares the texture itself with the session's default, so some other picture would not
    // pass.
    EXPECT_EQ(shown, session.avatarDefault);
}

TEST_F(ShareJourney, AnotherPageNameSharesNothing) {
    Open("UI/UI_Popup_Share", Tuple::Create("Share_DailySharePage"));
    // Both targets are tapped on one sheet, which works only because the first tap leaves it open.
    Run("tap 微信好友");
    Run("tap 朋友圈");
    Wait(1);
    EXPECT_FALSE(LastShare());
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Popup_Share");
}

TEST_F(ShareJourney, TheCommonSheetSharesItsCallersPage) {
    for (const int scene : {0, 1}) {
        Open("UI/UI_Popup_CommonShare", Tuple::Create("http://example.test/event", "活动", "快来玩"));
        Run(scene == 0 ? "tap 微信好友" : "tap 朋友圈");
        Wait(1);
        const auto share = LastShare();
        ASSERT_TRUE(share);
        // The whole object is compared, so a missing or an extra key fails too. The doubled braces
        // come out of the format as single ones.
        EXPECT_EQ(
            *share,
            engine::ParseJson(fmt::format(
                R"({{"scene":{},"webpageUrl":"http://example.test/event","title":"活动","description":"快来玩"}})",
                scene)));
        EXPECT_NE(UIManager::Instance()->ActiveViewName(), "UI_Popup_CommonShare");
        Run("answer -2");
    }
}

}  // namespace
}  // namespace morvelle
