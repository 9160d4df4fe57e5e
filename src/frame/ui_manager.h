#pragma once

#include "engine/assets/texture.h"
#include "frame/price_texts.h"
#include "frame/singleton.h"
#include "frame/tuple.h"
#include "frame/ui_view_base.h"

namespace morvelle {

/// The stack of screens, and the colours and icon sets that many of them share.
class UIManager : public Pattern::Singleton<UIManager> {
    COMPONENT(UIManager, Component)

public:
    Handle<Node> root;
    Handle<Node> rootPopup;  ///< Takes the views whose path contains "UI_Popup".
    Color primaryColor;
    Color accentColor;
    TexturePtr iconDiamond;
    TexturePtr iconGold;
    std::vector<TexturePtr> bgMachineFlags;
    std::vector<TexturePtr> iconMachineFlags;
    std::vector<TexturePtr> iconTags;
    std::vector<TexturePtr> mailboxIcons;
    std::vector<TexturePtr> mailDetailIcons;
    std::vector<TexturePtr> diamondIcons;

    /// The icon shown beside a price in `currency`.
    const TexturePtr& CurrencyIcon(PriceText::Currency currency) const {
        return currency == PriceText::Currency::kDiamonds ? iconDiamond : iconGold;
    }

    /// Opens the template at `path`, such as "UI/UI_Home", on top of the stack. `args` is a `Tuple`.
    /// Null, with an error in the log, when no view can be made from that path.
    UIViewBase* OpenView(const std::string& path, std::any args = {}, const std::string& luaScript = {});
    /// Makes a view that is open at once, and is neither stacked nor reported.
    UIViewBase* CreateView(const std::string& path, Vec2 offsetMin = Vec2(0), Vec2 offsetMax = Vec2(0));
    /// Does nothing for a view that is closing already.
    void CloseView(UIViewBase* view, bool playAnimation);

    template <class T>
    T* OpenView(const std::string& path, std::any args = {}) {
        return dynamic_cast<T*>(OpenView(path, std::move(args)));
    }
    template <class T>
    T* CreateView(const std::string& path, Vec2 offsetMin = Vec2(0), Vec2 offsetMax = Vec2(0)) {
        return dynamic_cast<T*>(CreateView(path, offsetMin, offsetMax));
    }

    /// The lowest stacked view of exactly that class, or null.
    template <class T>
    T* GetView() const {
        return static_cast<T*>(GetViewOfClass(T::Type().name));
    }
    UIViewBase* GetViewOfClass(std::string_view className) const;
    /// The view itself if it is stacked, else null.
    UIViewBase* GetView(const UIViewBase* view) const;
    /// The view directly under a stacked one, or null.
    UIViewBase* ViewBelow(const UIViewBase& view) const;

    UIViewBase* ActiveView() const;
    UIViewBase* PreviousView() const;
    std::string ActiveViewName() const;
    std::string PreviousViewName() const;
    int ViewsCount() const { return static_cast<int>(Views().size()); }
    /// Bottom first.
    std::vector<UIViewBase*> StackedViews() const;
    /// Whether the screens that show, popups aside, each have a ground of their own, so that what lies
    /// beneath them, such as the root's picture, cannot be seen. False while none shows.
    bool ScreensHideTheRoot() const;

    // These change the stack alone: they raise no event and destroy nothing. Position 0 is the bottom, and a
    // position outside the stack throws.
    void AddView(UIViewBase* view);
    void InsertView(int index, UIViewBase* view);
    void RemoveView(const UIViewBase* view);
    void RemoveAt(int index);
    void ClearViews() { views.clear(); }

    /// The name under which a view is reported to the analytics service.
    static std::string GetShowname(const std::string& pagename);

private:
    UIViewBase& Mount(std::unique_ptr<Node> copy, const std::string& path, Vec2 offsetMin, Vec2 offsetMax);
    void FinishClosing(UIViewBase& view);
    /// The stack, less any view that was destroyed behind its back.
    std::vector<Handle<UIViewBase>>& Views() const;

    mutable std::vector<Handle<UIViewBase>> views;
};

}  // namespace morvelle
