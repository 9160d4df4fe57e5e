#pragma once

#include "engine/core/message_bus.h"
#include "frame/view_kinds.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace morvelle {

class ExchangeTemplate;
class TaskTemplate;

/// The daily tasks (check in, invite a friend, share once a day) and the points shop. Opened with
/// `Tuple::Create(1)` on the tasks or `Tuple::Create(2)` on the shop.
class UI_Popup_Exchange : public PopupView {
    COMPONENT(UI_Popup_Exchange, PopupView)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_Popup_Exchange";
    static constexpr int kTasksTab = 1;
    static constexpr int kExchangeTab = 2;

    Handle<Text> txtHeart;
    Handle<Button> btnTask;
    Handle<Button> btnExchange;
    Handle<Node> tabTask;
    Handle<Node> tabExchange;
    Handle<ScrollRect> taskListScrollRect;
    Handle<ScrollRect> exchangeListScrollRect;
    Handle<TaskTemplate> taskCheckIn;
    Handle<TaskTemplate> taskInvite;
    Handle<TaskTemplate> taskShare;
    Handle<ExchangeTemplate> exchangeTemplate;  ///< Hidden; each shop entry is a copy beside it.
    // The look of the chosen tab and of the other: a backing shown behind the chosen label, and label
    // colours.
    Handle<Node> taskPill;
    Handle<Node> exchangePill;
    Color chosenTabColor;
    Color otherTabColor;

    void OnBtnTaskClick() { SelectTab(kTasksTab); }
    void OnBtnExchangeClick() { SelectTab(kExchangeTab); }

protected:
    void OnCreate() override;
    void OnOpenViewBefore(const std::any& args) override;

private:
    void DescribeTasks();
    void BuildShop();
    void SelectTab(int tab);
    void OnRefreshHeartCount(const Message&);
    /// The check-in task stays open until the player has checked in, also through the popup that it opens.
    void ShowCheckInTask();

    void CheckInTask();
    void InviteTask();
    void DailyShareTask();
    void ShareDailyPicture(const std::string& path);
    void OnDailyPictureShared();
    void ClaimDailyShare();
    void OnDailyShared();
    void OnDailyShareFailed(int code);
    void SetShareTaskOpen(bool open);
};

}  // namespace morvelle
