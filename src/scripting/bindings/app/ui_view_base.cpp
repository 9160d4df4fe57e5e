// Views. Reading one of the six events gives an object whose `Listen` adds a function and whose `Remove`
// takes it off again; writing a function to the event adds it too. The functions go with the view.
#include "frame/ui_view_base.h"

#include <algorithm>
#include <map>

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

/// The functions that scripts gave one event of one view, called in turn by a listener that the view owns.
struct ScriptListeners {
    std::vector<LuaFunction> functions;

    void Raise() const {
        for (const LuaFunction& function : std::vector(functions)) engine::Guarded([&] { function(); });
    }
};

struct ViewEvent {
    Handle<UIViewBase> view;
    UIViewEvent UIViewBase::*plain = nullptr;
    UIViewEventWithArgs UIViewBase::*withArgs = nullptr;

    /// Made with the first function that scripts give the event.
    std::shared_ptr<ScriptListeners> Listeners(bool make) const {
        using Key = std::pair<engine::ObjectId, const EventBase*>;
        static std::map<Key, std::weak_ptr<ScriptListeners>> known;
        std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });

        UIViewBase& owner = *view;
        const EventBase* event = plain ? static_cast<const EventBase*>(&(owner.*plain)) : &(owner.*withArgs);
        std::weak_ptr<ScriptListeners>& entry = known[{owner.Id(), event}];
        if (auto listeners = entry.lock(); listeners || !make) return listeners;

        auto listeners = std::make_shared<ScriptListeners>();
        entry = listeners;
        if (plain) (owner.*plain).Listen({&owner, [listeners] { listeners->Raise(); }});
        if (withArgs)
            (owner.*withArgs).Listen({&owner, [listeners](const std::any&) { listeners->Raise(); }});
        return listeners;
    }
};

int Listen(lua_State* L) {
    const ViewEvent event = Value<ViewEvent>::Get(L, 1);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    return Protected(L, [&] {
        event.Listeners(true)->functions.emplace_back(L, 2);
        return 0;
    });
}

/// Takes off one of the additions of the function; a function that was never added is no error.
int Remove(lua_State* L) {
    const ViewEvent event = Value<ViewEvent>::Get(L, 1);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    return Protected(L, [&] {
        if (const auto listeners = event.Listeners(false)) {
            auto& functions = listeners->functions;
            const auto found =
                std::ranges::find_if(functions, [&](const auto& each) { return each.Is(L, 2); });
            if (found != functions.end()) functions.erase(found);
        }
        return 0;
    });
}

template <auto Member>
ViewEvent Read(UIViewBase& view) {
    ViewEvent event{&view};
    if constexpr (std::is_same_v<decltype(Member), UIViewEvent UIViewBase::*>) {
        event.plain = Member;
    } else {
        event.withArgs = Member;
    }
    return event;
}
template <auto Member>
int Write(lua_State* L) {
    UIViewBase& view = Self<UIViewBase>(L);
    Value<ViewEvent>::Push(L, Read<Member>(view));
    lua_replace(L, 1);
    return Listen(L);
}

[[maybe_unused]] const bool kEvent =
    Bind<ViewEvent>("UIViewEvent").Raw("Listen", &Listen).Raw("Remove", &Remove);

#define VIEW_EVENT(name) .RawProperty(#name, &Call<&Read<&UIViewBase::name>>, &Write<&UIViewBase::name>)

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
