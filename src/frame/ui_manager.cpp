#include "frame/ui_manager.h"

#include <algorithm>

#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/describe.h"
#include "engine/platform/analytics.h"
#include "engine/ui/canvas.h"

namespace morvelle {

DESCRIBE(UIManager, FIELDS(root, rootPopup, primaryColor, accentColor, iconDiamond, iconGold, bgMachineFlags,
                           iconMachineFlags, iconTags, mailboxIcons, mailDetailIcons, diamondIcons))

namespace {

/// A view on its way out keeps the touches that land on it, and nothing within it acts on them: a press that
/// began on it and is lifted during its close animation, or a tap meanwhile, would act on a screen that the
/// player has left, as a draw or a purchase that the player never sees, and a touch let through would act on
/// the screen beneath before it is seen again.
void TakeNoMoreTouches(UIViewBase& view) {
    auto* group = view.node().Get<CanvasGroup>();
    (group ? *group : view.node().Add<CanvasGroup>()).interactable = false;
}

/// A copy of the view's template that is in no scene yet, or null.
std::unique_ptr<Node> CopyViewTemplate(const std::string& path) {
    try {
        auto copy = CopyTree(Template::Load(Resources(), path)->Root());
        if (!copy->Get<UIViewBase>()) throw AssetError("its root carries no view");
        copy->name = path.substr(path.rfind('/') + 1);
        return copy;
    } catch (const AssetError& error) {
        Log::Error("Cannot open {}: {}", path, error.what());
        return nullptr;
    }
}

/// Hands the view its Lua text through the field table of its script component, which the frame does not know
/// otherwise. Only this copy carries the text, so the template stays as it was.
void GiveScript(Node& copy, const std::string& luaScript) {
    for (const auto& component : copy.Components()) {
        const ComponentType& type = component->GetType();
        if (type.name != "LuaStringBehaviour") continue;
        const Field* field = FindField(type.fields, "luaScript");
        if (field && field->type->kind == ValueType::Kind::Text) {
            *static_cast<std::string*>(field->at(static_cast<Object*>(component.get()))) = luaScript;
            return;
        }
    }
    Log::Error("{} carries no Lua behaviour for its script", copy.name);
}

}  // namespace

UIViewBase* UIManager::OpenView(const std::string& path, std::any args, const std::string& luaScript) {
    auto copy = CopyViewTemplate(path);
    if (!copy) return nullptr;
    if (!luaScript.empty()) GiveScript(*copy, luaScript);
    Use<Analytics>().PageBegin(GetShowname(copy->name));
    const Handle<UIViewBase> view = &Mount(std::move(copy), path, Vec2(0), Vec2(0));
    AddView(view);

    args.has_value() ? view->onOpenViewBeforeWithArgs.Raise(args) : view->onOpenViewBefore.Raise();
    if (!GetView(view) || view->closing_) return view;  // Its hook has turned the player away.

    view->PlayOpenAnimation({view.Get(), [view, args] {
                                 args.has_value() ? view->onOpenViewAfterWithArgs.Raise(args)
                                                  : view->onOpenViewAfter.Raise();
                             }});
    return view;
}

UIViewBase* UIManager::CreateView(const std::string& path, Vec2 offsetMin, Vec2 offsetMax) {
    auto copy = CopyViewTemplate(path);
    if (!copy) return nullptr;
    UIViewBase& view = Mount(std::move(copy), path, offsetMin, offsetMax);
    view.onOpenViewBefore.Raise();
    view.onOpenViewAfter.Raise();
    return &view;
}

UIViewBase& UIManager::Mount(std::unique_ptr<Node> copy, const std::string& path, Vec2 offsetMin,
                             Vec2 offsetMax) {
    copy->localScale = Vec3(1);
    copy->AsRect()->SetOffsets(offsetMin, offsetMax);
    Node& parent = path.find("UI_Popup") != std::string::npos ? *rootPopup : *root;
    return *parent.Adopt(std::move(copy)).Get<UIViewBase>();
}

void UIManager::CloseView(UIViewBase* view, bool playAnimation) {
    if (!view) return;
    if (!GetView(view)) return Log::Info("{}is not exist!", view->node().name);
    if (std::exchange(view->closing_, true)) return;
    TakeNoMoreTouches(*view);

    view->onCloseViewBefore.Raise();
    Use<Analytics>().PageEnd(GetShowname(view->node().name));
    if (playAnimation) {
        view->PlayCloseAnimation({view, [this, view] { FinishClosing(*view); }});
    } else {
        FinishClosing(*view);
    }
}

void UIManager::FinishClosing(UIViewBase& view) {
    view.onCloseViewAfter.Raise();
    view.node().Destroy();
    RemoveView(&view);
}

std::vector<UIViewBase*> UIManager::StackedViews() const {
    std::vector<UIViewBase*> stacked;
    for (UIViewBase* view : Views()) stacked.push_back(view);
    return stacked;
}

bool UIManager::ScreensHideTheRoot() const {
    int shown = 0;
    for (const UIViewBase* view : Views()) {
        if (view->node().Parent() != root.Get() || !view->node().IsActiveInScene()) continue;
        if (!view->HasGround()) return false;
        ++shown;
    }
    return shown > 0;
}

std::vector<Handle<UIViewBase>>& UIManager::Views() const {
    std::erase(views, nullptr);
    return views;
}

UIViewBase* UIManager::GetViewOfClass(std::string_view className) const {
    for (UIViewBase* view : Views()) {
        if (view->GetType().name == className) return view;
    }
    return nullptr;
}

UIViewBase* UIManager::GetView(const UIViewBase* view) const {
    for (UIViewBase* stacked : Views()) {
        if (stacked == view) return stacked;
    }
    return nullptr;
}

UIViewBase* UIManager::ViewBelow(const UIViewBase& view) const {
    UIViewBase* below = nullptr;
    for (UIViewBase* stacked : Views()) {
        if (stacked == &view) return below;
        below = stacked;
    }
    return nullptr;
}

UIViewBase* UIManager::ActiveView() const {
    return Views().empty() ? nullptr : views.back().Get();
}

UIViewBase* UIManager::PreviousView() const {
    return Views().size() < 2 ? nullptr : views[views.size() - 2].Get();
}

std::string UIManager::ActiveViewName() const {
    return ActiveView() ? ActiveView()->node().name : "";
}

std::string UIManager::PreviousViewName() const {
    return PreviousView() ? PreviousView()->node().name : "";
}

void UIManager::AddView(UIViewBase* view) {
    InsertView(ViewsCount(), view);
}

void UIManager::InsertView(int index, UIViewBase* view) {
    if (index < 0 || index > ViewsCount()) throw std::out_of_range("No such position in the view stack");
    if (view && !GetView(view)) views.insert(views.begin() + index, view);
}

void UIManager::RemoveView(const UIViewBase* view) {
    std::erase(views, view);
}

void UIManager::RemoveAt(int index) {
    RemoveView(Views().at(index));
}

}  // namespace morvelle
