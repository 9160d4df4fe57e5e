/*
 * Opening the view asks the server for the mail list, and Refresh then builds the rows from the
 * list cached in DollServiceManager, not from the answer's argument. Deleting the read mails
 * starts with a confirmation and then splits. Read user mails are deleted on the server, after
 * which the list is fetched again; with none of them, the read system mails are just hidden
 * through GameManager and the rows rebuilt. A failed deletion leaves both kinds as they were.
 */
#include "screens/purchase/mail/ui_mailbox.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "frame/game_manager.h"
#include "frame/rows.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "screens/purchase/mail/mail_item_template.h"
#include "screens/purchase/mail/mail_prizes.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_Mailbox, FIELDS(scrollRect, rowTemplate, loadingIndicator, noMail, btnDeleteAllReadMails))

namespace {

constexpr int kFirstPage = 0;
constexpr int kWholeList = 1000;

// The id counts only for system mails, so a user mail whose id also stands in the hidden list is
// still shown.
bool IsHidden(const MailListItem& mail) {
    const auto& hidden = GameManager::Instance()->mailboxInfo.deletedSystemMails;
    return IsSystemMail(mail) && std::ranges::find(hidden, mail.id) != hidden.end();
}

}  // namespace

void UI_Mailbox::OnOpenViewAfter() {
    btnDeleteAllReadMails->onClick.Replace({this, &UI_Mailbox::DeleteAllReadMails});
    loadingIndicator->SetActive(true);
    // A failed list goes to the usual error handling, and the spinner says that nothing came.
    DollServiceManager::Instance()->MailList(kFirstPage, kWholeList, {this, &UI_Mailbox::OnMailsLoaded});
}

void UI_Mailbox::OnMailsLoaded(const Mails& /*mails*/) {
    Refresh();
    UI_Home::RefreshOpenMailCount();
    loadingIndicator->SetActive(false);
}

void UI_Mailbox::Refresh() {
    // Refresh runs again after deletions, so the rows of the last run have to go first or the
    // mails would be listed twice.
    ExtensionsTransform::Clear<MailItemTemplate>(*rowTemplate->node().Parent());
    rowTemplate->SetActive(false);
    // Rows are counted instead of taking the size of the list, which may hold nothing but hidden
    // mails: three mails, all hidden, give 0 and bring up the empty note.
    int shown = 0;
    for (const auto& mail : DollServiceManager::Instance()->mailListItemList) {
        if (IsHidden(*mail)) continue;
        AddRow(*rowTemplate, mail->title, mail);
        ++shown;
    }
    noMail->SetActive(shown == 0);
}

void UI_Mailbox::DeleteAllReadMails() {
    CallManager::Instance()->Confirm("确认要删除所有已读邮件吗？",
                                     {this, [this] {
                                          const auto ids = GameManager::Instance()->mailboxInfo.readUserMails;
                                          if (!ids.empty()) return DeleteReadUserMails(ids);
                                          ForgetReadSystemMails();
                                          Refresh();
                                      }});
}

void UI_Mailbox::DeleteReadUserMails(const std::vector<int>& ids) {
    // Each outcome has to lift the busy state again: a failed deletion does it below, a successful
    // one only once the list fetched after it has come or failed.
    SetBusy(true);
    DollServiceManager::Instance()->DeleteMail(
        ids, {this, [this, ids] { OnReadUserMailsDeleted(ids); }},
        {this, [this](int) {
             SetBusy(false);
             CallManager::Instance()->Tell("删除邮件失败，请稍候再试。");
         }});
}

void UI_Mailbox::OnReadUserMailsDeleted(const std::vector<int>& ids) {
    auto server = DollServiceManager::Instance();
    // The mails leave the cached list before the new fetch, so the cache is rid of them even when
    // that fetch fails.
    std::erase_if(server->mailListItemList,
                  [&](const auto& mail) { return std::ranges::find(ids, mail->id) != ids.end(); });
    GameManager::Instance()->mailboxInfo.readUserMails.clear();
    ForgetReadSystemMails();
    server->MailList(kFirstPage, kWholeList,
                     {this,
                      [this](const Mails&) {
                          SetBusy(false);
                          Refresh();
                          UI_Home::RefreshOpenMailCount();
                      }},
                     {this, [this](int) { SetBusy(false); }});
}

void UI_Mailbox::ForgetReadSystemMails() {
    GameManager& game = *GameManager::Instance();
    // A copy, since hiding a mail saves the record that holds the list.
    const auto ids = game.mailboxInfo.readSystemMails;
    for (int id : ids) game.DeleteSystemMail(id);
}

}  // namespace morvelle
