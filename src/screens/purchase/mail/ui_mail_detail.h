#pragma once

#include <functional>
#include <memory>

#include "frame/ui_view_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace morvelle {

class MailItemTemplate;
struct MailListItem;
struct MailPrize;

/// One mail, opened from its mailbox row with `Tuple::Create(mail, row)`. A mail with prizes is read once
/// they are collected, any other once it is opened. The row may be gone before the player is done here.
class UI_MailDetail : public UIViewBase {
    COMPONENT(UI_MailDetail, UIViewBase)

public:
    Handle<Text> txtTitle;
    Handle<Text> txtTime;
    Handle<Text> txtDeadLine;
    std::vector<Handle<Node>> frames;  ///< The plain layout, then the prize layout.
    Handle<Text> txtContent1;
    Handle<Text> txtContent2;
    Handle<Node> iconsRoot2;  ///< The prizes on the mail, beside the hidden icon "Icon".
    Handle<Button> receiveMail;
    Handle<Button> btnDel;
    Handle<Node> receivePanel;  ///< Shows what was just collected.
    Handle<Node> receiveIcons;
    Handle<Button> btnReceiveClose;

    /// The row's record itself.
    std::shared_ptr<MailListItem> data;

protected:
    void OnOpenViewBefore(const std::any& args) override;

private:
    void Fill();
    void ShowPrizes();
    void AddPrizeIcons(const MailPrize& prize);
    std::function<bool(const std::shared_ptr<MailListItem>&)> SameMail() const;
    void MarkRead();
    void ShowCollected();
    void Receive();
    void OnReceived();
    void Delete();
    void DeleteOnServer();
    void OnDeleted();

    Handle<MailItemTemplate> row_;
};

}  // namespace morvelle
