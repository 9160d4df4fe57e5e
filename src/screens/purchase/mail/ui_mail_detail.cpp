/*
 * Shows one mail and lets the player collect its prizes or delete it, keeping the mailbox row, the
 * cached mail list and the lobby's count in step. The opening arguments bring the mail record and
 * its row; Fill then picks the plain or the prize frame. A plain mail becomes read on opening, one
 * with prizes only once they are collected. Collecting and deleting on the server change local
 * state only after the server agrees, so a failure leaves the mail as it was.
 */
#include "screens/purchase/mail/ui_mail_detail.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "frame/view_kinds.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/mail/mail_item_template.h"
#include "screens/purchase/mail/mail_prizes.h"
#include "screens/purchase/mail/ui_mailbox.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"
#include "server/records/mail.h"

namespace morvelle {

DESCRIBE(UI_MailDetail, FIELDS(txtTitle, txtTime, txtDeadLine, frames, txtContent1, txtContent2, iconsRoot2,
                               receiveMail, btnDel, receivePanel, receiveIcons, btnReceiveClose))

namespace {

constexpr const char* kIconTemplate = "Icon";
constexpr const char* kPicture = "picture";

std::string LabelOf(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::Coins: return "金币 X ";
        case PrizeKind::FreeShippingStamp: return "包邮券 X ";
        case PrizeKind::Points: return "积分 X ";
        // Only dolls reach this default, since AddPrizeIcons drops kinds without an icon first.
        default: return "娃娃 X ";
    }
}

/// A copy of the hidden "Icon" of `root`, with the prize's picture and amount.
Image& AddIcon(Node& root, const MailPrize& prize, size_t icon) {
    const auto& sprites = UIManager::Instance()->mailDetailIcons;
    Node& copy = Instantiate(*root.Find(kIconTemplate), root);
    copy.localScale = Vec3(1);
    Node* picture = copy.Find(kPicture);
    // The picture sits on a child named "picture" or, without one, on the icon itself; one of them
    // must carry an Image. An amount of "3" in coins then reads "金币 X 3", and a missing amount
    // leaves the number out.
    Image& image = *(picture ? picture : &copy)->Get<Image>();
    if (icon < sprites.size()) image.sprite = sprites[icon];
    if (Text* label = copy.GetInChildren<Text>(true))
        label->text = LabelOf(prize.kind) + prize.num.value_or("");
    copy.SetActive(true);
    return image;
}

Mails& MailList() {
    return DollServiceManager::Instance()->mailListItemList;
}

}  // namespace

void UI_MailDetail::OnOpenViewBefore(const std::any& args) {
    const auto* opened = Tuple::ToTuple<std::shared_ptr<MailListItem>, Handle<MailItemTemplate>>(args);
    // Without a mail in the arguments the screen stays unfilled, because everything below reads
    // data.
    if (!opened || !opened->Item1) return;
    data = opened->Item1;
    row_ = opened->Item2;
    Fill();
}

void UI_MailDetail::Fill() {
    const bool hasPrizes = !PrizesOf(data->prize).empty();
    // An uncollected mail can be deleted only if it has no prizes, so that prizes are not thrown
    // away by mistake. Once collected, it can always be deleted.
    if (data->status == 1)
        ShowCollected();
    else
        btnDel->SetActive(!hasPrizes);
    // Replace, not Listen, so that filling again does not leave two handlers that would both ask
    // to delete.
    btnDel->onClick.Replace({this, &UI_MailDetail::Delete});
    txtTitle->text = data->title;
    txtTime->text = DateText::ToMinute(data->createTime);
    txtDeadLine->text = DateText::ToMinute(data->deadline);
    // Returns before MarkRead, so the red dot stays while prizes wait to be collected.
    if (hasPrizes) return ShowPrizes();
    frames[0]->SetActive(true);
    txtContent1->text = data->content;
    MarkRead();
    UI_Home::RefreshOpenMailCount();
}

void UI_MailDetail::ShowPrizes() {
    btnReceiveClose->onClick.Replace({this, [this] { receivePanel->SetActive(false); }});
    receiveMail->onClick.Replace({this, &UI_MailDetail::Receive});
    frames[1]->SetActive(true);
    txtContent2->text = data->content;
    // Both templates are hidden before copying; AddIcon shows each copy itself.
    iconsRoot2->Find(kIconTemplate)->SetActive(false);
    receiveIcons->Find(kIconTemplate)->SetActive(false);
    for (const MailPrize& prize : PrizesOf(data->prize)) AddPrizeIcons(prize);
}

void UI_MailDetail::AddPrizeIcons(const MailPrize& prize) {
    const auto icon = IconOf(prize.kind);
    if (!icon) return;
    // Each prize is drawn twice, on the mail and on the panel that opens after collecting. Both
    // handles go into one request, so a doll's picture reaches both places.
    Handle<Image> onMail = &AddIcon(*iconsRoot2, prize, *icon);
    Handle<Image> onPanel = &AddIcon(*receiveIcons, prize, *icon);
    if (prize.kind == PrizeKind::Doll) ShowDollPicture(*this, prize.dollId, {onMail, onPanel});
}

std::function<bool(const std::shared_ptr<MailListItem>&)> UI_MailDetail::SameMail() const {
    // Compares ids, not pointers, since the list may hold another copy of this mail. The id is
    // captured by value, so the test does not depend on this screen.
    return [id = data->id](const std::shared_ptr<MailListItem>& mail) { return mail->id == id; };
}

void UI_MailDetail::MarkRead() {
    // The row is optional: the screen may be opened without one, or the row may be gone.
    if (row_) row_->redDot->SetActive(false);
    GameManager& game = *GameManager::Instance();
    // User and system mails are recorded in separate lists, and IsRead looks into both.
    if (IsSystemMail(*data))
        game.AddReadSystemMail(data->id);
    else
        game.AddReadUserMail(data->id);
}

void UI_MailDetail::ShowCollected() {
    receiveMail->interactable = false;
    // The button stays in place but dead, its label saying that the prizes were collected.
    if (Text* label = receiveMail->node().GetInChildren<Text>(true)) label->text = "已领取";
    btnDel->SetActive(true);
}

void UI_MailDetail::Receive() {
    // Busy until either answer comes. On failure the status and the button are unchanged, so the
    // player can try again.
    SetBusy(true);
    DollServiceManager::Instance()->ReceiveMail(
        {data->id}, {this, &UI_MailDetail::OnReceived},
        {this, [this](int) {
             SetBusy(false);
             CallManager::Instance()->Tell("领取邮件失败，请稍候再试。");
         }});
}

void UI_MailDetail::OnReceived() {
    SetBusy(false);
    // The row shares this record and takes its tint from the status, so this must come before the
    // row is refreshed or its icons would stay bright.
    data->status = 1;
    // The lobby may have listed the mails anew meanwhile, so the list can hold another copy.
    if (const auto listed = std::ranges::find_if(MailList(), SameMail()); listed != MailList().end())
        (*listed)->status = 1;
    if (row_) row_->RefreshUI();
    // Collecting is what makes a prize mail read; Fill left that out when it opened.
    MarkRead();
    ShowCollected();
    receivePanel->SetActive(true);
    PopIn(*receiveIcons);
    Messages().Send("ReceiveMailSuccess");
    UI_Home::RefreshOpenMailCount();
}

void UI_MailDetail::Delete() {
    CallManager::Instance()->Confirm("确认要删除邮件吗？",
                                     {this, [this] {
                                          // Only a user mail is deleted on the server, and that
                                          // path reaches OnDeleted after the answer. A system mail
                                          // gets there at once.
                                          if (!IsSystemMail(*data)) return DeleteOnServer();
                                          // The server keeps system mails for everybody; this device forgets
                                          // it.
                                          GameManager::Instance()->DeleteSystemMail(data->id);
                                          OnDeleted();
                                      }});
}

void UI_MailDetail::DeleteOnServer() {
    SetBusy(true);
    DollServiceManager::Instance()->DeleteMail(
        {data->id},
        {this,
         [this] {
             SetBusy(false);
             // The mail leaves the cached list before OnDeleted refreshes the mailbox.
             std::erase_if(MailList(), SameMail());
             OnDeleted();
         }},
        {this, [this](int) {
             SetBusy(false);
             CallManager::Instance()->Tell("删除邮件失败，请稍候再试。");
         }});
}

void UI_MailDetail::OnDeleted() {
    Close(true);
    // Both ways of deleting end here. The mailbox is refreshed only if it is open, while the
    // lobby's count is updated either way.
    if (auto* mailbox = UIManager::Instance()->GetView<UI_Mailbox>()) mailbox->Refresh();
    UI_Home::RefreshOpenMailCount();
}

}  // namespace morvelle
