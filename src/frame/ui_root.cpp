/*
 * Starts the app's first screen and then keeps running beside the view stack. A startup routine
 * opens the update screen, waits for the login, asks for notices and last begins to listen to the
 * host. From then on messages, the back key and host actions are turned into calls on `UIManager`,
 * while each update also drives the notice banner. The busy overlay remembers who raised it, so
 * that it can be lowered when that object goes away.
 */
#include "frame/ui_root.h"

#include "engine/core/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "frame/ui_manager.h"
#include "frame/view_messages.h"
#include "host/recv_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UIRoot, FIELDS(loadingRect, globalMessage, globalMessageAvatar, txtGlobalMessageForWidth,
                        txtGlobalMessageForAnimation, fakeAvatars))

void UIRoot::OnCreate() {
    lastNoticeId = 0;
    Messages().Listen("UIOpenViewMessage", {this, &UIRoot::OnOpenViewMessage});
    Messages().Listen("UIBackMessage", {this, &UIRoot::RequestBack});
}

bool UIRoot::IsLoggedIn() {
    // Asking without making one: a screen under test may run without the server.
    return DollServiceManager::HasInstance() && DollServiceManager::Instance()->loggedIn;
}

void UIRoot::OnStart() {
    StartRoutine(StartUp());
}

Routine UIRoot::StartUp() {
    UIManager::Instance()->OpenView("UI/UI_CheckForUpdates");
    co_await Until([] { return IsLoggedIn(); });
    RequestNotices();
    co_await Until([] { return RecvManager::HasInstance(); });
    // Reached once per run of this routine, and a logout does not start it again: the listener
    // stays in place for the next session.
    RecvManager::Instance()->onActionHandler.Listen({this, &UIRoot::OnHostAction});
}

void UIRoot::OnUpdate() {
    // Answers for a destroyed screen are dropped, so nothing else would ever lower the overlay it raised.
    if (m_IsBusy && busyHolder_ != ObjectId{} && !Object::Find(busyHolder_)) SetBusy(false);
    if (Use<Input>().WasReleased(Key::Back)) {
        // The press is swallowed under the overlay, and the return also skips this frame's
        // `UpdateNotices`.
        if (isBusy()) return;
        RequestBack();
    }
    UpdateNotices();
}

void UIRoot::SetBusy(bool busy, const Object* holder) {
    m_IsBusy = busy;
    // Only the latest holder counts: if A raises the overlay and then B does, `ReleaseBusy(A)`
    // leaves it up and `ReleaseBusy(B)` lowers it. Without a holder the id is empty, so the check
    // in `OnUpdate` leaves the overlay alone.
    busyHolder_ = busy && holder ? holder->Id() : ObjectId{};
    if (!loadingRect) return;  // The scene is being torn down.
    loadingRect->SetActive(busy);
    busy ? loadingRect->SetAsLastSibling() : loadingRect->SetAsFirstSibling();
}

void UIRoot::ReleaseBusy(const Object& holder) {
    if (busyHolder_ == holder.Id()) SetBusy(false);
}

void UIRoot::OnOpenViewMessage(const Message& message) {
    if (const auto* request = message.DataAs<OpenViewMessage>())
        UIManager::Instance()->OpenView(request->path);
}

void UIRoot::RequestBack() {
    UIViewBase* top = UIManager::Instance()->ActiveView();
    // A closing view stays on the stack until its animation ends, so a second press meanwhile is
    // dropped and does not reach the view below.
    if (top && !top->IsClosing()) top->Back(true);
}

void UIRoot::MatchWidthOrHeight(float match) const {
    if (auto* scaler = Get<CanvasScaler>()) scaler->matchWidthOrHeight = match;
}

void UIRoot::OnHostAction(const std::string& action) {
    UIManager& stack = *UIManager::Instance();
    if (action != "LogoutFromUserCenter" || stack.ActiveViewName() == "UI_Login") return;

    // Every pass must take the top view off the stack, or the loop would not end. `CloseView`
    // without animation does so at once, but returns early for a view that is closing already, so
    // that one is removed directly. With Home, Orders and Webview stacked, Webview goes first,
    // then Orders, and Home ends the loop.
    for (UIViewBase* top = stack.ActiveView(); top && top->node().name != "UI_Home";
         top = stack.ActiveView()) {
        Log::Info("{}", top->node().name);
        top->IsClosing() ? stack.RemoveView(top) : stack.CloseView(top, false);
    }
    // Takes the lobby and whatever else is left under the root, including views from `CreateView`,
    // which are on no stack. No close events are raised for these.
    for (Node* view : stack.root->Children()) view->DestroyNow();
    stack.ClearViews();
    DollServiceManager::Instance()->EndSession();
    // The screen that raised the overlay is gone, and its answer with it.
    SetBusy(false);
    stack.OpenView("UI/UI_CheckForUpdates");
}

}  // namespace morvelle
