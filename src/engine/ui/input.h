#pragma once

#include <bitset>
#include <variant>

#include "engine/core/engine.h"
#include "engine/ui/pointer_router.h"

namespace engine {

enum class Key { Back, Left, Right, Up, Down, Space, Enter, Backspace, Delete, Home, End, Count };

/// The component that the keyboard writes to.
class TextReceiver {
public:
    /// Typed or pasted.
    virtual void OnText(std::string_view text) = 0;
    /// What the input method is still composing; empty when it is done.
    virtual void OnComposition(std::string_view /*text*/) {}
    /// Repeats while the key is held.
    virtual void OnKey(Key) {}
    virtual void OnFocusLost() {}
    /// In pixels; the input method's window goes beside it.
    virtual Box CaretBox() const = 0;

protected:
    ~TextReceiver() = default;
};

/// What the player does. The window or a scripted player posts events; they take effect as the next frame
/// begins.
class Input : public System {
public:
    struct PointerDown {
        Vec2 position;
    };
    struct PointerMove {
        Vec2 position;
    };
    struct PointerUp {
        Vec2 position;
    };
    struct Wheel {
        Vec2 position, notches;
    };
    struct KeyDown {
        Key key;
    };
    struct KeyUp {
        Key key;
    };
    struct Typed {
        std::string text;
    };
    struct Composing {
        std::string text;
    };
    using Posted = std::variant<PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Typed, Composing>;

    /// Built in place in the queue: a moved variant of strings trips a false uninitialised warning.
    template <class Event>
    void Post(Event&& event) {
        posted_.emplace_back(std::forward<Event>(event));
    }

    /// Also true in the one frame of a press that was over before the frame began.
    bool IsHeld(Key key) const { return held_[Index(key)] || pressed_[Index(key)]; }
    bool WasReleased(Key key) const { return released_[Index(key)]; }

    /// While set and alive, takes the back key in place of the app, as a modal dialog does.
    Callback<> backKeyInterceptor;

    /// Gives the keyboard to a component that is a `TextReceiver`, or to none. A touch elsewhere takes it
    /// away.
    void SetFocus(Component* receiver);
    TextReceiver* Focus() const;

    void OnBeginFrame() override;

private:
    using Keys = std::bitset<static_cast<size_t>(Key::Count)>;
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    void Take(const PointerDown& event);
    void Take(const PointerMove& event) { router_.Move(event.position); }
    void Take(const PointerUp& event) { router_.Release(event.position); }
    void Take(const Wheel& event) { router_.Scroll(event.position, event.notches); }
    void Take(const KeyDown& event);
    void Take(const KeyUp& event);
    void Take(const Typed& event);
    void Take(const Composing& event);

    std::vector<Posted> posted_;
    Keys held_, pressed_, released_;
    Handle<Component> focus_;
    PointerRouter router_;
};

}  // namespace engine
