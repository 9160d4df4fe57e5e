#pragma once

#include "frame/ui_view_base.h"
#include "server/records/mail.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

namespace morvelle {

class MailItemTemplate;

/// The player's mails, as the server last listed them, less the system mails hidden on this device. A row
/// opens the mail; one button deletes every mail that has been read.
class UI_Mailbox : public UIViewBase {
    COMPONENT(UI_Mailbox, UIViewBase)

public:
    Handle<ScrollRect> scrollRect;
    Handle<MailItemTemplate> rowTemplate;  ///< The hidden row "MailItemTemplate".
    Handle<Node> loadingIndicator;
    Handle<Node> noMail;  ///< Said once a list came and nothing in it is shown.
    Handle<Button> btnDeleteAllReadMails;

    /// Rebuilds the rows from the cached list.
    void Refresh();

protected:
    void OnOpenViewAfter() override;

private:
    void OnMailsLoaded(const Mails& mails);
    void DeleteAllReadMails();
    void DeleteReadUserMails(const std::vector<int>& ids);
    void OnReadUserMailsDeleted(const std::vector<int>& ids);
    static void ForgetReadSystemMails();
};

}  // namespace morvelle
