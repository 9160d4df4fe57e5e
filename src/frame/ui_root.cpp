#include "frame/ui_root.h"

#include "engine/core/describe.h"
#include "frame/ui_manager.h"
#include "frame/view_messages.h"

namespace morvelle {

DESCRIBE(UIRoot, FIELDS(loadingRect, fakeAvatars))

void UIRoot::OnCreate() {
    Messages().Listen("UIOpenViewMessage", {this, &UIRoot::OnOpenViewMessage});
    Messages().Listen("UIBackMessage", {this, &UIRoot::RequestBack});
}

void UIRoot::OnStart() {}

void UIRoot::OnUpdate() {}

void UIRoot::SetBusy(bool busy, const Object* holder) {
    m_IsBusy = busy;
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
    if (top && !top->IsClosing() && top->node().name != "UI_Login") top->Back(true);
}

}  // namespace morvelle
