// The web engine module: each page is a browser view in a window of its own that is never shown, whose
// pixels the engine copies into a texture and to which it hands its pointer and keys as GDK events.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/web_view_module.h"

namespace engine::web_module {

using SteadyClock = std::chrono::steady_clock;

struct Page {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    std::deque<PageEvent> events;
    bool damaged = true;
    /// Until the page has loaded, or the web process has answered for the last input. Each is bounded, so
    /// that a page that never answers cannot hold the engine up.
    SteadyClock::time_point loadingUntil{};
    SteadyClock::time_point settlingUntil{};
    /// Input waits in a queue of the toolkit's until the web process has taken the input before it, which
    /// the page's answer can overtake; so input is also given this long.
    SteadyClock::time_point settledNotBefore{};
    /// Answers that arrive after the page was closed find it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    /// Of the page that the app opened, once it has come, and of the document that the page shows now.
    /// Messages come only from the first while it is the second.
    std::string openedOrigin, shownOrigin;
    bool opening = false;
};

namespace {

constexpr auto kLongestLoad = std::chrono::seconds(15);
constexpr auto kLongestSettle = std::chrono::seconds(3);
constexpr auto kShortestSettle = std::chrono::milliseconds(250);
constexpr int kMostIterations = 200;

std::set<Page*>& Pages() {
    static std::set<Page*> pages;
    return pages;
}

bool StartGtk(std::string* error) {
    static const bool started = gtk_init_check(nullptr, nullptr);
    if (!started) *error = "the web engine has no display";
    return started;
}

/// The app shows pages and keeps no files of theirs: whatever a page would have saved, an attachment or a
/// link with a download name, stops before anything is written.
void RefuseDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

/// A message goes as a navigation to our scheme, which loads as nothing at all. Only once its answer comes
/// does the browser engine tell which frame went there; the answer is then refused, so the frame stays.
void AnswerMessage(WebKitURISchemeRequest* request, gpointer) {
    GInputStream* nothing = g_memory_input_stream_new();
    webkit_uri_scheme_request_finish(request, nothing, 0, "text/plain");
    g_object_unref(nothing);
}

/// One context for the process: its sandbox can only be chosen before the first page starts.
WebKitWebContext* Context(const char* dataDir) {
    static WebKitWebContext* const context = [&] {
        const std::string base = std::string(dataDir) + "/WebView";
        // The browser engine makes its folders and files open to others; what pages keep in them, their
        // cookies and their storage, is the player's, so their folder is closed before the engine fills it.
        g_mkdir_with_parents(base.c_str(), 0700);
        WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
            "base-data-directory", base.c_str(), "base-cache-directory", (base + "/cache").c_str(), nullptr);
        WebKitWebContext* made = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        webkit_web_context_set_sandbox_enabled(made, TRUE);
        g_signal_connect(made, "download-started", G_CALLBACK(RefuseDownload), nullptr);
        webkit_web_context_register_uri_scheme(made, "morvelle", AnswerMessage, nullptr, nullptr);
        return made;
    }();
    return context;
}

bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

/// The page answers once it has drawn twice more, by which time it has handled all input sent before.
void Settle(Page* page) {
    page->settlingUntil = SteadyClock::now() + kLongestSettle;
    page->settledNotBefore = SteadyClock::now() + kShortestSettle;
    struct Asked {
        Page* page;
        std::shared_ptr<bool> alive;
    };
    webkit_web_view_call_async_javascript_function(
        page->view,
        "await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))); return 0;", -1,
        nullptr, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<Asked> asked(static_cast<Asked*>(data));
            GError* error = nullptr;
            if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                                        result, &error))
                g_object_unref(value);
            g_clear_error(&error);
            if (*asked->alive) asked->page->settlingUntil = {};
        },
        new Asked{page, page->alive});
}

/// Scheme, host and port.
std::string OriginOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == address.npos) return {};
    return std::string(address.substr(0, address.find_first_of("/?#", scheme + 3)));
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* page = static_cast<Page*>(data);
    if (event == WEBKIT_LOAD_STARTED) page->loadingUntil = SteadyClock::now() + kLongestLoad;
    if (event == WEBKIT_LOAD_COMMITTED) {
        const char* shown = webkit_web_view_get_uri(view);
        page->shownOrigin = OriginOf(shown ? shown : "");
        if (std::exchange(page->opening, false)) page->openedOrigin = page->shownOrigin;
    }
    if (event != WEBKIT_LOAD_FINISHED) return;
    page->loadingUntil = {};
    int status = 0;
    if (WebKitWebResource* resource = webkit_web_view_get_main_resource(view)) {
        if (WebKitURIResponse* response = webkit_web_resource_get_response(resource))
            status = static_cast<int>(webkit_uri_response_get_status_code(response));
    }
    const char* address = webkit_web_view_get_uri(view);
    page->events.push_back({EventKind::PageFinished, status, address ? address : ""});
    Settle(page);
}

bool IsMessage(std::string_view address) {
    return address.starts_with("morvelle:");
}

/// A message of the page that the app opened, from its main frame alone: neither a frame inside it nor a
/// page that it went on to may speak for it.
bool DecideOnMessage(Page* page, WebKitResponsePolicyDecision* decision) {
    const std::string address =
        webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
    if (!IsMessage(address)) return false;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    if (webkit_response_policy_decision_is_main_frame_main_resource(decision) &&
        !page->openedOrigin.empty() && page->shownOrigin == page->openedOrigin)
        page->events.push_back({EventKind::Message, 0, address});
    return true;
}

/// Our own scheme carries the page's messages; other schemes than the web's never load.
gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
    auto* page = static_cast<Page*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return DecideOnMessage(page, WEBKIT_RESPONSE_POLICY_DECISION(decision));
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const bool web = IsWebAddress(address);
    if ((web || IsMessage(address)) && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    webkit_policy_decision_ignore(decision);
    // A page meant for a new window opens in place, since the app shows one page at a time. A message for a
    // new window is dropped: which frame sent it cannot be told.
    if (web) webkit_web_view_load_uri(view, address.c_str());
    return TRUE;
}

void OnClose(WebKitWebView*, gpointer data) {
    static_cast<Page*>(data)->events.push_back({EventKind::ShouldClose});
}

gboolean OnDamage(GtkWidget*, GdkEventExpose*, gpointer data) {
    static_cast<Page*>(data)->damaged = true;
    return FALSE;
}

GdkSeat* Seat() {
    return gdk_display_get_default_seat(gdk_display_get_default());
}

/// An event for the view's own window, which the caller fills further and `Send` delivers.
GdkEvent* NewEvent(Page* page, GdkEventType type) {
    GdkEvent* event = gdk_event_new(type);
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(page->view));
    event->any.window = GDK_WINDOW(g_object_ref(window));
    event->any.send_event = TRUE;
    const bool keys = type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE || type == GDK_FOCUS_CHANGE;
    gdk_event_set_device(event, keys ? gdk_seat_get_keyboard(Seat()) : gdk_seat_get_pointer(Seat()));
    return event;
}

void Send(Page* page, GdkEvent* event) {
    gtk_widget_event(GTK_WIDGET(page->view), event);
    gdk_event_free(event);
}

void SendButton(Page* page, GdkEventType type, double x, double y) {
    GdkEvent* event = NewEvent(page, type);
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = event->button.x_root = x;
    event->button.y = event->button.y_root = y;
    event->button.button = 1;
    event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    Send(page, event);
}

void SendKey(Page* page, guint keyval, const char* text) {
    guint16 keycode = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval,
                                          &keys, &count) &&
        count > 0)
        keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = NewEvent(page, type);
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        event->key.string = g_strdup(text);
        event->key.length = static_cast<gint>(strlen(text));
        Send(page, event);
    }
}

Page* Open(int width, int height, const char* dataDir, std::string* error) {
    if (!StartGtk(error)) return nullptr;
    auto* page = new Page;
    page->window = gtk_offscreen_window_new();
    page->view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(Context(dataDir)));
    WebKitSettings* settings = webkit_web_view_get_settings(page->view);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk_container_add(GTK_CONTAINER(page->window), GTK_WIDGET(page->view));
    gtk_widget_set_size_request(GTK_WIDGET(page->view), width, height);
    g_signal_connect(page->view, "load-changed", G_CALLBACK(OnLoadChanged), page);
    g_signal_connect(page->view, "decide-policy", G_CALLBACK(OnDecidePolicy), page);
    g_signal_connect(page->view, "close", G_CALLBACK(OnClose), page);
    g_signal_connect(page->window, "damage-event", G_CALLBACK(OnDamage), page);
    gtk_widget_show_all(page->window);
    Pages().insert(page);
    return page;
}

void Close(Page* page) {
    Pages().erase(page);
    *page->alive = false;
    g_signal_handlers_disconnect_by_data(page->view, page);
    g_signal_handlers_disconnect_by_data(page->window, page);
    gtk_widget_destroy(page->window);
    delete page;
}

void Resize(Page* page, int width, int height) {
    gtk_widget_set_size_request(GTK_WIDGET(page->view), width, height);
    gtk_window_resize(GTK_WINDOW(page->window), width, height);
}

void Load(Page* page, const char* address) {
    page->loadingUntil = SteadyClock::now() + kLongestLoad;
    page->opening = true;
    webkit_web_view_load_uri(page->view, address);
}

void Move(Page* page, double x, double y) {
    GdkEvent* event = NewEvent(page, GDK_MOTION_NOTIFY);
    event->motion.time = GDK_CURRENT_TIME;
    event->motion.x = event->motion.x_root = x;
    event->motion.y = event->motion.y_root = y;
    Send(page, event);
}

void Click(Page* page, double x, double y) {
    Move(page, x, y);
    SendButton(page, GDK_BUTTON_PRESS, x, y);
    SendButton(page, GDK_BUTTON_RELEASE, x, y);
    Settle(page);
}

void Scroll(Page* page, double x, double y, double dx, double dy) {
    GdkEvent* event = NewEvent(page, GDK_SCROLL);
    event->scroll.time = GDK_CURRENT_TIME;
    event->scroll.x = event->scroll.x_root = x;
    event->scroll.y = event->scroll.y_root = y;
    event->scroll.direction = GDK_SCROLL_SMOOTH;
    event->scroll.delta_x = dx;
    event->scroll.delta_y = dy;
    Send(page, event);
}

void Type(Page* page, const char* text) {
    for (const char* at = text; *at; at = g_utf8_next_char(at)) {
        const std::string one(at, g_utf8_next_char(at) - at);
        SendKey(page, gdk_unicode_to_keyval(g_utf8_get_char(at)), one.c_str());
    }
    Settle(page);
}

void PressKey(Page* page, Key key) {
    static constexpr guint kKeyvals[] = {GDK_KEY_Left,   GDK_KEY_Right,  GDK_KEY_Up,
                                         GDK_KEY_Down,   GDK_KEY_Return, GDK_KEY_BackSpace,
                                         GDK_KEY_Delete, GDK_KEY_Home,   GDK_KEY_End};
    SendKey(page, kKeyvals[static_cast<int>(key)], key == Key::Enter ? "\r" : "");
    Settle(page);
}

void Focus(Page* page, bool focused) {
    if (focused) gtk_widget_grab_focus(GTK_WIDGET(page->view));
    GdkEvent* event = NewEvent(page, GDK_FOCUS_CHANGE);
    event->focus_change.in = focused;
    gtk_widget_send_focus_change(GTK_WIDGET(page->view), event);
    gdk_event_free(event);
}

bool CopyPixels(Page* page, Picture* picture) {
    if (!page->damaged) return false;
    GdkPixbuf* pixbuf = gtk_offscreen_window_get_pixbuf(GTK_OFFSCREEN_WINDOW(page->window));
    if (!pixbuf) return false;
    page->damaged = false;
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guint8* bytes = gdk_pixbuf_read_pixels(pixbuf);
    *picture = Picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guint8* p = bytes + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * channels;
            picture->At(x, y) = {p[0], p[1], p[2], channels == 4 ? p[3] : guint8{255}};
        }
    }
    g_object_unref(pixbuf);
    return true;
}

bool NextEvent(Page* page, PageEvent* event) {
    if (page->events.empty()) return false;
    *event = std::move(page->events.front());
    page->events.pop_front();
    return true;
}

void Pump(bool wait) {
    if (wait) {
        // Wakes the wait below even when the browser engine has nothing to say.
        bool woken = false;
        const guint timer = g_timeout_add(
            10,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &woken);
        g_main_context_iteration(nullptr, TRUE);
        if (!woken) g_source_remove(timer);
    }
    for (int i = 0; i < kMostIterations && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

bool Busy() {
    const auto now = SteadyClock::now();
    for (const Page* page : Pages()) {
        if (page->loadingUntil > now || page->settlingUntil > now || page->settledNotBefore > now)
            return true;
    }
    return false;
}

constexpr Api kApi{
    .version = kVersion,
    .open = Open,
    .close = Close,
    .resize = Resize,
    .load = Load,
    .move = Move,
    .click = Click,
    .scroll = Scroll,
    .type = Type,
    .press = PressKey,
    .focus = Focus,
    .copy_pixels = CopyPixels,
    .next_event = NextEvent,
    .pump = Pump,
    .busy = Busy,
};

}  // namespace
}  // namespace engine::web_module

extern "C" __attribute__((visibility("default"))) const engine::web_module::Api* morvelle_web_module() {
    return &engine::web_module::kApi;
}
