#pragma once

#include <array>

#include "engine/assets/texture.h"
#include "frame/view_kinds.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace morvelle {

class CheckInDayElements;
struct Reward;

/// The week of daily check-in: seven days with their rewards, the days done so far, and the check-in.
class UI_Popup_CheckIn : public PopupView {
    COMPONENT(UI_Popup_CheckIn, PopupView)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_Popup_CheckIn";

    Handle<Text> txtCheckInSeq;
    Handle<Text> txtCoins;
    Handle<Text> txtHearts;
    Handle<Button> btnCheckIn;
    TexturePtr spriteDotNormalActive;
    TexturePtr spriteDotNormalInactive;
    TexturePtr spriteDotLastActive;
    TexturePtr spriteDotLastInactive;
    Handle<CheckInDayElements> day1, day2, day3, day4, day5, day6, day7;
    // By reward item id less 101: coins, free-shipping coupons, points.
    std::vector<TexturePtr> spriteActiveIcons;
    std::vector<TexturePtr> spriteInactiveIcons;
    std::vector<TexturePtr> spriteShowImages;
    TexturePtr spriteLastShowImage;  ///< The seventh day's picture, whatever it gives.

    void RefreshUI();
    void CheckIn();

protected:
    void OnOpenViewBefore() override;

private:
    bool IsDone(int day) const;
    void DrawDay(int day, const Reward* reward);

    int checkInSeq = 0;
    std::array<Handle<CheckInDayElements>, 7> days;
};

}  // namespace morvelle
