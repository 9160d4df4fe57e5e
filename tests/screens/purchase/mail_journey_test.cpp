/*
 * Plays the mailbox against the sandbox server, from the list through a mail's detail view to
 * collecting and deleting, and checks the screen, the session's data and the server's balances and
 * requests. RowOf looks for a mail among the rows on screen, Listed among the mails the session
 * holds; a mail hidden on the device alone is found by the second and not by the first. Tests act
 * through Run and let time pass with Wait before they look, since answers and views take a while
 * to arrive. The last two tests start in the lobby and follow its unread badge.
 */
#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/lobby/lobby_test.h"
#include "screens/lobby/login/ui_login.h"
#include "screens/purchase/mail/mail_item_template.h"
#include "screens/purchase/mail/ui_mail_detail.h"
#include "screens/purchase/mail/ui_mailbox.h"
#include "server/doll_service_manager.h"
#include "server/records/history.h"
#include "support/app_test.h"
#include "support/shots.h"

namespace morvelle {
namespace {

/// A new player in the mailbox, with the mails that the sandbox gives everybody at first.
class MailJourney : public AppTest {
protected:
    explicit MailJourney(engine::Vec2 screenSize = {540, 960}) : AppTest(screenSize) {}

    // Comes back only after a known mail's title shows, so that RowOf and Listed have something to
    // find. A failed assertion in here leaves just this helper.
    void OpenMailbox() {
        SignIn();
        ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Mailbox"));
        Run("until 新人见面礼");
        Wait(0.5);
    }

    // Dereferences the view unchecked, so call it only while the mailbox is open. Detail answers
    // null instead, and tests use that to see that the detail view has closed.
    UI_Mailbox& Mailbox() { return *UIManager::Instance()->GetView<UI_Mailbox>(); }
    UI_MailDetail* Detail() { return UIManager::Instance()->GetView<UI_MailDetail>(); }

    // Null when no row shows the title. Look the row up again after a refresh instead of keeping
    // the pointer, because the rows may have been rebuilt.
    MailItemTemplate* RowOf(const std::string& title) {
        for (auto* row : Mailbox().node().GetAllInChildren<MailItemTemplate>())
            if (row->data && row->data->title == title) return row;
        return nullptr;
    }

    std::shared_ptr<MailListItem> Listed(const std::string& title) {
        for (const auto& mail : DollServiceManager::Instance()->mailListItemList)
            if (mail->title == title) return mail;
        return nullptr;
    }

    std::string DialogMessage() { return Host().OpenDialog() ? Host().OpenDialog()->message : ""; }

    static bool Holds(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }
};

TEST_F(MailJourney, ListsTheMailsWithTheirPrizesAndUnreadMarks) {
    OpenMailbox();
    SaveShotIfAsked("mailbox");
    ASSERT_NE(RowOf("新人见面礼"), nullptr);
    const MailItemTemplate& gift = *RowOf("新人见面礼");
    EXPECT_TRUE(gift.redDot->IsActive());
    // types[1] is the row's layout for a mail with prizes, types[0] the one for a plain notice, as
    // the checks on the second mail show.
    EXPECT_TRUE(gift.types[1]->IsActive());
    std::vector<TexturePtr> icons;
    // Inactive icons are skipped, so the comparison covers what the player sees, in its order.
    for (Node* icon : gift.t2IconsRoot->Children())
        if (icon->IsActive()) icons.push_back(icon->Get<Image>()->sprite);
    const auto& sets = UIManager::Instance()->mailboxIcons;
    EXPECT_EQ(icons, (std::vector<TexturePtr>{sets[0], sets[1]}));  // coins, then points
    const MailItemTemplate& notice = *RowOf("寄存与发货须知");
    EXPECT_TRUE(notice.types[0]->IsActive());
    EXPECT_FALSE(notice.types[1]->IsActive());
}

TEST_F(MailJourney, OpeningAMailWithoutPrizesReadsIt) {
    OpenMailbox();
    const int id = Listed("寄存与发货须知")->id;
    Run("tap 寄存与发货须知");
    Run("until 邮件详情");
    Wait(0.6);
    SaveShotIfAsked("mail_plain");
    EXPECT_TRUE(Holds(GameManager::Instance()->mailboxInfo.readSystemMails, id));
    // Loading the info anew by user id shows that the read mark was saved, and not merely set on
    // the copy in memory.
    EXPECT_TRUE(Holds(MailboxInfo::Load(player.userId).readSystemMails, id));
    EXPECT_FALSE(RowOf("寄存与发货须知")->redDot->IsActive());
    EXPECT_TRUE(Detail()->btnDel->node().IsActive());
    Run("back");
    Wait(0.6);
    EXPECT_EQ(Detail(), nullptr);
}

TEST_F(MailJourney, CollectingCreditsThePrizesOnTheServerAndThenAllowsDeleting) {
    OpenMailbox();
    // Prizes are checked as differences from this balance, so the test doesn't depend on what a
    // new player starts with.
    const auto before = sandbox.BalancesOf(player.userId);
    const int id = Listed("新人见面礼")->id;
    Run("tap 新人见面礼");
    Run("until 领取附件");
    Wait(0.6);
    SaveShotIfAsked("mail_prizes");
    // Opening a mail with prizes reads nothing: collecting does.
    EXPECT_FALSE(Holds(GameManager::Instance()->mailboxInfo.readUserMails, id));
    EXPECT_TRUE(RowOf("新人见面礼")->redDot->IsActive());
    EXPECT_FALSE(Detail()->btnDel->node().IsActive());

    Run("tap 领取附件");
    Run("until 领取成功");
    Wait(0.6);
    SaveShotIfAsked("mail_received");
    const auto after = sandbox.BalancesOf(player.userId);
    EXPECT_EQ(after.gold - before.gold, 100);
    EXPECT_EQ(after.heart - before.heart, 50);
    // The session's own coin count has to equal the server's new total, not just rise by the
    // prize.
    EXPECT_EQ(DollServiceManager::Instance()->coin, after.gold);
    // Status 1 means collected; a mail whose prizes are still waiting has 0.
    EXPECT_EQ(Listed("新人见面礼")->status, 1);
    EXPECT_TRUE(Holds(GameManager::Instance()->mailboxInfo.readUserMails, id));
    EXPECT_FALSE(RowOf("新人见面礼")->redDot->IsActive());
    EXPECT_FALSE(Detail()->receiveMail->interactable);
    Run("tap 收下啦");
    Run("until 已领取");

    Run("tap 删除邮件");
    EXPECT_EQ(DialogMessage(), "确认要删除邮件吗？");
    // -1 presses the dialog's positive button.
    Run("answer -1");
    Wait(1);
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_EQ(RowOf("新人见面礼"), nullptr);
    // A player's own mail is deleted by a request to the server, whereas a system mail sends none.
    EXPECT_EQ(sandbox.Requests("deletemail").size(), 1u);
    // Asks for the list again, so that the check below rests on the server's answer and not on a
    // removal made locally.
    DollServiceManager::Instance()->MailList(0, 1000, Callback<const Mails&>::Unowned([](const Mails&) {}));
    Wait(0.5);
    EXPECT_EQ(Listed("新人见面礼"), nullptr);
}

TEST_F(MailJourney, ARefusedCollectionSaysSoAndLowersTheOverlay) {
    OpenMailbox();
    const auto before = sandbox.BalancesOf(player.userId);
    Run("tap 包邮券到账");
    Run("until 领取附件");
    // Set before the tap, so that the collect request meets the refusal. Afterwards the status and
    // the gold must both be as they were.
    sandbox.Inject("receivemail", sandbox::Fault::ServerCode(36));
    Run("tap 领取附件");
    Wait(1);
    EXPECT_EQ(DialogMessage(), "领取邮件失败，请稍候再试。");
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(Listed("包邮券到账")->status, 0);
    EXPECT_EQ(sandbox.BalancesOf(player.userId).gold, before.gold);
}

// The mailbox may rebuild its rows while a mail is open, as it does after a deletion elsewhere.
TEST_F(MailJourney, CollectingStillWorksWhenTheRowIsGone) {
    OpenMailbox();
    Run("tap 新人见面礼");
    Run("until 领取附件");
    Mailbox().Refresh();
    Wait(0.1);
    Run("tap 领取附件");
    Run("until 领取成功");
    EXPECT_EQ(Listed("新人见面礼")->status, 1);
    Run("tap 收下啦");
    Wait(0.5);
    Run("back");
    Wait(0.6);
    // Refreshes once more so that the missing dot follows from the mail's read state, whatever
    // became of the row that was tapped.
    Mailbox().Refresh();
    EXPECT_FALSE(RowOf("新人见面礼")->redDot->IsActive());
}

TEST_F(MailJourney, DeletingAReadSystemMailHidesItOnThisDeviceAlone) {
    OpenMailbox();
    Run("tap 寄存与发货须知");
    Run("until 删除邮件");
    Wait(0.6);
    Run("tap 删除邮件");
    Run("answer -1");
    Wait(1);
    EXPECT_EQ(RowOf("寄存与发货须知"), nullptr);
    EXPECT_TRUE(sandbox.Requests("deletemail").empty());
    // It stays hidden when the list comes again from the server.
    Run("back");
    Wait(0.6);
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Mailbox"));
    Run("until 新人见面礼");
    // The two lookups part here: the server still sends the mail and the session lists it, but no
    // row is made for it.
    EXPECT_NE(Listed("寄存与发货须知"), nullptr);
    EXPECT_EQ(RowOf("寄存与发货须知"), nullptr);
}

TEST_F(MailJourney, DeletingAllReadMailsRemovesThemOnTheServer) {
    OpenMailbox();
    Run("tap 新人见面礼");
    Run("until 领取附件");
    Run("tap 领取附件");
    Run("until 领取成功");
    Run("tap 收下啦");
    Wait(0.5);
    Run("back");
    Wait(0.6);
    // Opening is enough to read this one, while the gift above had to be collected first. The bulk
    // deletion thus meets a read mail of each kind.
    Run("tap 寄存与发货须知");
    Run("until 删除邮件");
    Wait(0.6);
    Run("back");
    Wait(0.6);

    Run("tap 删除已读邮件");
    EXPECT_EQ(DialogMessage(), "确认要删除所有已读邮件吗？");
    Run("answer -1");
    Wait(1.5);
    EXPECT_FALSE(UIRoot::Instance()->isBusy());
    EXPECT_EQ(RowOf("新人见面礼"), nullptr);
    EXPECT_EQ(RowOf("寄存与发货须知"), nullptr);
    // Never opened or collected, so it is unread and has to survive.
    EXPECT_NE(RowOf("包邮券到账"), nullptr);
    EXPECT_EQ(Listed("新人见面礼"), nullptr);
    // The deleted mail's id must leave the read list too; it was the only one there.
    EXPECT_TRUE(GameManager::Instance()->mailboxInfo.readUserMails.empty());
}

TEST_F(MailJourney, TheChickMailShowsAndGivesTheChick) {
    OpenMailbox();
    Wait(1);
    const MailItemTemplate& row = *RowOf("送你一只元气小鸡");
    const Node* icon = row.t2IconsRoot->Children().back();
    ASSERT_TRUE(icon->IsActive());
    // Index 2 holds the generic doll picture, so an equal sprite would mean that the doll's own
    // picture isn't shown.
    EXPECT_NE(icon->Get<Image>()->sprite, UIManager::Instance()->mailboxIcons[2]) << "the machine's own doll";

    Run("tap 送你一只元气小鸡");
    Run("until 领取附件");
    Wait(0.6);
    Run("tap 领取附件");
    Run("until 领取成功");
    // Stays empty until the callback runs, which tells a missing answer from an empty history.
    std::optional<CaughtDolls> stored;
    DollServiceManager::Instance()->CatchHistory(
        DateTime{0}, DateTime::FromLocal({2100}), {1}, 0, -1, false,
        Callback<const CaughtDolls&>::Unowned([&stored](const CaughtDolls& dolls) { stored = dolls; }));
    Wait(1);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front()->name, "元气小鸡");
}

class TallMailJourney : public MailJourney {
protected:
    // 540 / 9 = 60 and 1200 / 60 = 20, hence nine by twenty; the default 960 gives nine by
    // sixteen.
    TallMailJourney() : MailJourney({540, 1200}) {}
};

TEST_F(TallMailJourney, ShowsTheMailboxAndAMailAtNineByTwenty) {
    OpenMailbox();
    SaveShotIfAsked("mailbox_tall");
    Run("tap 送你一只元气小鸡");
    Run("until 领取附件");
    Wait(0.6);
    SaveShotIfAsked("mail_doll_tall");
    // The machine's own doll stands in for the generic picture.
    const Node* tile = Detail()->iconsRoot2->Children().back();
    EXPECT_NE(tile->Find("picture")->Get<Image>()->sprite, UIManager::Instance()->mailDetailIcons[2]);
    Run("tap 领取附件");
    Run("until 领取成功");
    Wait(0.6);
    SaveShotIfAsked("mail_received_tall");
}

/// The mailbox as a newcomer opens it from the lobby's header.
class MailFromTheLobby : public LobbyTest {};

TEST_F(MailFromTheLobby, ReadingAMailLowersTheLobbysBadge) {
    EnterLobby();
    Wait(2);
    const std::string unread = Home().mailCount->text;
    Run("tap btnMailbox");
    Run("until 寄存与发货须知");
    Wait(0.5);
    // A mail without prizes, because opening one with prizes would leave the count as it was.
    Run("tap 寄存与发货须知");
    Run("until 邮件详情");
    // If the badge said "4", it must now say "3", with the detail view still open over the lobby.
    EXPECT_EQ(Home().mailCount->text, std::to_string(std::stoi(unread) - 1));
}

TEST_F(MailFromTheLobby, TheNextPlayerIsCountedNoneOfTheMailsOfThePlayerBefore) {
    EnterLobby();
    Wait(2);
    ASSERT_TRUE(Home().mailCount->node().Parent()->IsActive()) << "the newcomer's mails are unread";
    UIManager::Instance()->GetView<UI_Login>()->Logout();
    Wait(1);
    // The next player's own mails stay on their way while the test looks.
    sandbox.Inject("maillist", sandbox::Fault::Hold(), sandbox::kAlways);
    Run("tap btnLoginVistor");
    // Allows up to 900 frames, 15 s at 60 a second, and stops as soon as the lobby is ready.
    for (int frame = 0; frame < 900 && !IsLobbyReady(); ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(IsLobbyReady());
    Wait(2);
    // As the store does after a day pack.
    UI_Home::RefreshOpenMailCount();
    EXPECT_FALSE(Home().mailCount->node().Parent()->IsActive()) << Home().mailCount->text;
}

}  // namespace
}  // namespace morvelle
