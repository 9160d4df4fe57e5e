/*
 * Fills one mailbox row from a mail and opens the mail's detail screen on a tap. The prize text
 * decides the layout: no prizes give the plain one, otherwise the prize layout gets an icon for
 * each prize that has a picture. The detail screen receives the same record and a handle to this
 * row, and calls RefreshUI after changing the status.
 */
#include "screens/purchase/mail/mail_item_template.h"

#include "engine/assets/instantiate.h"
#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/game_manager.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "screens/purchase/mail/mail_prizes.h"
#include "screens/purchase/mail/ui_mail_detail.h"
#include "server/records/mail.h"

namespace morvelle {

DESCRIBE(MailItemTemplate,
         FIELDS(btnOpen, imgMain, txtTitle, txtTime, t1Desc, t2Desc, t2IconsRoot, types, redDot))

namespace {

constexpr const char* kIconTemplate = "Icon";

/// Collected prizes fade to half, so the player sees at a glance what is still waiting.
Color TintOf(const MailListItem& mail) {
    return {1, 1, 1, mail.status == 1 ? 0.5f : 1};
}

}  // namespace

void MailItemTemplate::OnCreate() {
    btnOpen->onClick.Listen({this, &MailItemTemplate::OnItemClick});
}

void MailItemTemplate::FillData(std::shared_ptr<MailListItem> mail) {
    data = std::move(mail);
    txtTitle->text = data->title;
    txtTime->text = DateText::ToMinute(data->createTime);
    // The dot is only ever hidden here, so the row must come with it showing.
    if (IsRead(*data, GameManager::Instance()->mailboxInfo)) redDot->SetActive(false);
    const std::vector<MailPrize> prizes = PrizesOf(data->prize);
    if (prizes.empty()) {
        // Layouts are switched on but never off, and icons are only added, so a row is meant to be
        // filled once, starting with both layouts hidden.
        types[0]->SetActive(true);
        t1Desc->text = data->content;
        return;
    }
    types[1]->SetActive(true);
    t2Desc->text = data->content;
    t2IconsRoot->Find(kIconTemplate)->SetActive(false);
    for (const MailPrize& prize : prizes) {
        if (const auto icon = IconOf(prize.kind)) {
            Image& image = AddIcon(*icon);
            if (prize.kind == PrizeKind::Doll) ShowDollPicture(*this, prize.dollId, {&image});
        } else if (prize.kind == PrizeKind::Nothing) {
            types[0]->SetActive(true);
            t1Desc->text = data->content;
        }
    }
}

Image& MailItemTemplate::AddIcon(size_t icon) {
    const auto& sprites = UIManager::Instance()->mailboxIcons;
    // The copy starts hidden like its template and is shown once picture and tint are set.
    Node& copy = Instantiate(*t2IconsRoot->Find(kIconTemplate), *t2IconsRoot);
    copy.localScale = Vec3(1);
    Image& image = *copy.Get<Image>();
    if (icon < sprites.size()) image.sprite = sprites[icon];
    image.color = TintOf(*data);
    copy.SetActive(true);
    return image;
}

void MailItemTemplate::RefreshUI() {
    for (Node* child : t2IconsRoot->Children()) {
        Image* image = child->Get<Image>();
        // The hidden template is skipped, so it keeps its own colour.
        if (child->IsActive() && image) image->color = TintOf(*data);
    }
}

void MailItemTemplate::OnItemClick() {
    UIManager& views = *UIManager::Instance();
    // While a detail screen is open, further taps on rows are ignored.
    if (views.GetView<UI_MailDetail>()) return;
    views.OpenView("UI/UI_MailDetail", Tuple::Create(data, Handle<MailItemTemplate>(this)));
}

}  // namespace morvelle
