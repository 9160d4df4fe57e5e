#include "screens/lobby/checkin/ui_popup_check_in.h"

#include "engine/core/describe.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/lobby/checkin/check_in_day_elements.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr int kWeek = 7;
constexpr int kLastDay = kWeek - 1;
constexpr int kLastDot = kLastDay - 1;  ///< The link into the last day looks like no other.

/// The picture of the reward's item in a list by item id; none for an item the list does not know.
TexturePtr ByItem(const std::vector<TexturePtr>& sprites, const Reward* reward) {
    if (!reward) return nullptr;
    const int index = reward->itemId - ItemCoins;
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : nullptr;
}

/// Shows the picture at its own size, or hides the image when there is none, since an image without one
/// would be a plain box.
void Show(Image& image, TexturePtr sprite) {
    image.sprite = std::move(sprite);
    image.SetActive(image.sprite != nullptr);
    if (image.sprite) image.SetNativeSize();
}

}  // namespace

DESCRIBE(CheckInDayElements, FIELDS(highlight, canvasGroup, imgShow, imgIcon, txtValue, imgDot, todayMark,
                                    doneAlpha, notYetAlpha, doneValueColor, notYetValueColor))
DESCRIBE(UI_Popup_CheckIn,
         FIELDS(txtCheckInSeq, txtCoins, txtHearts, btnCheckIn, spriteDotNormalActive,
                spriteDotNormalInactive, spriteDotLastActive, spriteDotLastInactive, day1, day2, day3, day4,
                day5, day6, day7, spriteActiveIcons, spriteInactiveIcons, spriteShowImages,
                spriteLastShowImage),
         ACTIONS(CheckIn))

void UI_Popup_CheckIn::OnOpenViewBefore() {
    days = {day1, day2, day3, day4, day5, day6, day7};
    const auto& profile = DollServiceManager::Instance()->loginResponse;
    checkInSeq = profile ? profile->checkInSeq : 0;
    RefreshUI();
}

void UI_Popup_CheckIn::RefreshUI() {
    const DollServiceManager& session = *DollServiceManager::Instance();
    btnCheckIn->interactable = !session.isCheckedIn;
    btnCheckIn->node().GetInChildren<Text>()->text = session.isCheckedIn ? "已签到" : "签到";
    txtCheckInSeq->text = "连续签到 " + std::to_string(checkInSeq) + " 天";
    txtCoins->text = std::to_string(session.coin);
    txtHearts->text = std::to_string(session.heart);

    static const std::vector<CheckInDetailItem> kNone;
    const auto& rewards = session.loginResponse ? session.loginResponse->checkInDetail : kNone;
    for (int day = 0; day < kWeek; ++day) {
        const Reward* reward = nullptr;
        if (!rewards.empty()) {
            const auto& content = rewards[day % rewards.size()].content;
            if (!content.empty()) reward = &content.front();
        }
        DrawDay(day, reward);
    }
}

bool UI_Popup_CheckIn::IsDone(int day) const {
    // A week completed today shows all seven days done.
    const bool weekDoneToday =
        checkInSeq != 0 && checkInSeq % kWeek == 0 && DollServiceManager::Instance()->isCheckedIn;
    return day < checkInSeq % kWeek || weekDoneToday;
}

void UI_Popup_CheckIn::DrawDay(int day, const Reward* reward) {
    CheckInDayElements& element = *days[day];
    const bool done = IsDone(day);
    element.txtValue->text = reward ? "+" + std::to_string(reward->num) : "";
    Show(*element.imgShow, day == kLastDay ? spriteLastShowImage : ByItem(spriteShowImages, reward));
    element.highlight->SetActive(done);
    // Today's day is the first one not done, while today's check-in is still to come. It is reached, so it
    // is not dimmed as the days after it are.
    const bool today = !done && !DollServiceManager::Instance()->isCheckedIn && day == checkInSeq % kWeek;
    element.canvasGroup->alpha = done || today ? element.doneAlpha : element.notYetAlpha;
    element.txtValue->color = done ? element.doneValueColor : element.notYetValueColor;
    if (element.todayMark) element.todayMark->SetActive(today);
    Show(*element.imgIcon, ByItem(done ? spriteActiveIcons : spriteInactiveIcons, reward));
    if (element.imgDot) {
        if (day == kLastDot)
            element.imgDot->sprite = done ? spriteDotLastActive : spriteDotLastInactive;
        else
            element.imgDot->sprite = done ? spriteDotNormalActive : spriteDotNormalInactive;
    }
}

void UI_Popup_CheckIn::CheckIn() {
    DollServiceManager& session = *DollServiceManager::Instance();
    if (session.isCheckedIn) return;
    Use<Analytics>().Event("签到");
    // The session announces the check-in to the lobby, whether or not this popup is still open.
    session.CheckIn({this, [this] {
                         ++checkInSeq;
                         RefreshUI();
                     }});
}

}  // namespace morvelle
