#pragma once

#include <string>

#include "engine/assets/picture.h"

// What the web engine module, loaded on first use, offers the engine. The engine never links the browser
// engine itself, which is large and slow to load; both sides are built together, so they share C++ types.
namespace engine::web_module {

inline constexpr int kVersion = 1;
inline constexpr const char* kFileName = "libmorvelle-webkit.so";
inline constexpr const char* kEntryPoint = "morvelle_web_module";

/// One page in its own offscreen window.
struct Page;

enum class EventKind { PageFinished, ShouldClose, Message };

struct PageEvent {
    EventKind kind = EventKind::PageFinished;
    int status = 0;    ///< Of a finished page's main resource; 0 when none came.
    std::string text;  ///< The finished page's address, or the message's.
};

enum class Key { Left, Right, Up, Down, Enter, Backspace, Delete, Home, End };

/// Positions are in pixels from the page's upper-left corner.
struct Api {
    int version;
    /// Null, with the reason in `error`, when the browser engine cannot start, as without a display.
    Page* (*open)(int width, int height, const char* dataDir, std::string* error);
    void (*close)(Page* page);
    void (*resize)(Page* page, int width, int height);
    void (*load)(Page* page, const char* address);
    void (*move)(Page* page, double x, double y);
    void (*click)(Page* page, double x, double y);
    void (*scroll)(Page* page, double x, double y, double dx, double dy);
    void (*type)(Page* page, const char* text);
    void (*press)(Page* page, Key key);
    void (*focus)(Page* page, bool focused);
    /// False when nothing was drawn since the last copy.
    bool (*copy_pixels)(Page* page, Picture* picture);
    /// False when no event waits.
    bool (*next_event)(Page* page, PageEvent* event);
    /// Runs what is due in the browser engine; with `wait`, first waits a little for something to be due.
    void (*pump)(bool wait);
    /// Whether a page is loading, or has yet to answer for the input that it was last given.
    bool (*busy)();
};

using EntryPoint = const Api* (*)();

}  // namespace engine::web_module
