// Views. Reading one of the six events gives an object whose `Listen` adds a function; writing a function to
// it does the same. Either way the function is dropped with the view.
#include "frame/ui_view_base.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

struct ViewEvent {
    Handle<UIViewBase> view;
    UIViewEvent UIViewBase::*plain = nullptr;
    UIViewEventWithArgs UIViewBase::*withArgs = nullptr;

    void Listen(Callback<> listener) const {
        UIViewBase& owner = *view;
        const Callback<> owned(&owner, [listener] { listener(); });
        if (plain) (owner.*plain).Listen(owned);
        if (withArgs) (owner.*withArgs).Listen({&owner, [owned](const std::any&) { owned(); }});
    }
};

void Listen(std::shared_ptr<ViewEvent> event, Callback<> listener) {
    event->Listen(std::move(listener));
}

template <auto Member>
std::shared_ptr<ViewEvent> Read(UIViewBase& view) {
    auto event = std::make_shared<ViewEvent>(ViewEvent{&view});
    if constexpr (std::is_same_v<decltype(Member), UIViewEvent UIViewBase::*>) {
        event->plain = Member;
    } else {
        event->withArgs = Member;
    }
    return event;
}
template <auto Member>
void Write(UIViewBase& view, Callback<> listener) {
    Read<Member>(view)->Listen(std::move(listener));
}

template <auto Member>
constexpr auto kRead = &Read<Member>;
template <auto Member>
constexpr auto kWrite = &Write<Member>;

[[maybe_unused]] const bool kEvent = Bind<ViewEvent>("UIViewEvent").Method<&Listen>("Listen");

#define VIEW_EVENT(name) .Property<kRead<&UIViewBase::name>, kWrite<&UIViewBase::name>>(#name)

[[maybe_unused]] const bool kBound =
    Bind<UIViewBase>("UIViewBase", "Component")
        .Method<&UIViewBase::Close>("Close")
        .Method<&UIViewBase::Back>("Back")
        .Method<&UIViewBase::PlayOpenAnimation>("PlayOpenAnimation")
        .Method<&UIViewBase::PlayCloseAnimation>("PlayCloseAnimation")
        .Property<&UIViewBase::rectTransform>("rectTransform")
        .Property<&UIViewBase::transitioning>("transitioning") VIEW_EVENT(onOpenViewBefore)
            VIEW_EVENT(onOpenViewAfter) VIEW_EVENT(onCloseViewBefore) VIEW_EVENT(onCloseViewAfter)
                VIEW_EVENT(onOpenViewBeforeWithArgs) VIEW_EVENT(onOpenViewAfterWithArgs);

}  // namespace
}  // namespace morvelle::lua
