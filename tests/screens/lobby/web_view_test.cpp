/*
 * Runs UI_Webview with a real browser engine on a virtual display, mostly against pages that
 * loopback servers in the tests hand out. Open() shows a page and waits until it is drawn,
 * TapLink() presses one of its links by position, and the tests then look at the calls to the
 * host, the stack of views or the files on disk. Wait() moves the app's own clock, while the
 * browser engine and the servers work in real time, so tests that depend on those also sleep.
 * PageAddress, which fills in the marks of an address, is tested without a browser.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/message_bus.h"
#include "engine/core/temp_dir.h"
#include "engine/ui/input.h"
#include "frame/ui_manager.h"
#include "screens/lobby/web/page_address.h"
#include "screens/lobby/web/ui_webview.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"
#include "support/loopback_server.h"
#include "support/shots.h"
#include "support/xvfb.h"

namespace morvelle {
namespace {

using testing::HasSubstr;

// The pages repeat this height as 150px in their styles, and TapLink() finds a link by it alone,
// so they all have to change together.
constexpr int kBlock = 150;  ///< The height of each link of the page below, in pixels.

/// A page whose links lie one below the other, each `kBlock` pixels high.
constexpr const char* kPage = R"page(<!DOCTYPE html><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>body { margin: 0; background: #fff7f4 } a { display: block; height: 150px; background: #ff7ca0 }</style>
<a href="morvelle://share_wxwebpage?webpageUrl=https%3A%2F%2Fexample.com%2Fa%3Fb%3D1&title=%E4%B8%80%E8%B5%B7%E7%8E%A9&desc=100+coins"></a>
<a href="morvelle://share_wxwebpage?title=no+address"></a>
<a href="morvelle://refresh_userinfo"></a>
<a href="morvelle://refresh_mail"></a>
<a href="file:///etc/hostname"></a>
<a href="#" onclick="window.close()"></a>)page";

/// The web view screen with the real browser engine, on a virtual display.
class WebPages : public AppTest {
protected:
    WebPages() {
        UseVirtualDisplay();
        SignIn();
        // Stands for the lobby, which pages are opened from and go back to.
        UIManager::Instance()->OpenView("UI/UI_Contact");
        Wait(0.5);
    }

    // The view belongs to UIManager, and the reference ends with it. A test that goes back keeps a
    // Handle to ask afterwards whether the view is gone.
    UI_Webview& Open(const std::string& address) {
        auto* view = UIManager::Instance()->OpenView<UI_Webview>(std::string(UI_Webview::VIEW_PATH),
                                                                 Tuple::Create("活动", address));
        EXPECT_TRUE(view);
        // Waits at most 120 frames, two seconds of the app's time. The loop below waits as long
        // again for the first texture, which may come after the indicator has gone.
        for (int frame = 0; frame < 120 && view->loadingIndicator->IsActiveInScene(); ++frame) Wait(1 / 60.0);
        EXPECT_FALSE(view->loadingIndicator->IsActiveInScene()) << "the page has loaded";
        for (int frame = 0; frame < 120 && !view->webView->texture; ++frame) Wait(1 / 60.0);
        EXPECT_TRUE(view->webView->texture) << "and is drawn";
        return *view;
    }

    /// Taps the page at pixels from its upper-left corner.
    void TapPage(UI_Webview& view, Vec2 at) {
        // World coordinates grow upwards and page pixels downwards, so the distance is taken off
        // the box's top edge. With the top at 882, a point 375 pixels down the page lies at 507.
        const Box box = view.webView->rect().WorldBox();
        const Vec2 point{box.min.x + at.x, box.max.y - at.y};
        Use<Input>().Post(Input::PointerDown{point});
        Use<Input>().Post(Input::PointerUp{point});
        Wait(0.1);
    }
    // Aims at the middle of the link: 270 is half the view's width of 540, and link 2 gives 150 *
    // 2 + 75 = 375.
    void TapLink(UI_Webview& view, int index) { TapPage(view, {270, kBlock * index + kBlock / 2}); }

    // Counts over all calls that the host has received so far, so a test compares with an earlier
    // count to learn of a new one.
    int Shares() {
        return static_cast<int>(std::ranges::count(Host().calls, "Zenet2Platform_Share",
                                                   &desktop::DesktopHost::ReceivedCall::method));
    }

    // Answers every path with the same page.
    engine::LoopbackServer pages{[](engine::LoopbackServer::Exchange& exchange) {
        exchange.answer = kPage;
        exchange.answerType = "text/html; charset=utf-8";
    }};
};

TEST_F(WebPages, TheSandboxsActivityPageShowsBelowTheHeader) {
    UI_Webview& view = Open(sandbox.Url() + "/activity.html?name={username}");
    SaveShotIfAsked("web_activity");
    const Box box = view.webView->rect().WorldBox();
    // The header takes 155 of 1920 design units. On a window 960 pixels high that is 77.5, rounded
    // to 78, so the page's top edge lies at 882.
    EXPECT_EQ(box.max.y, 960 - std::lround(155 / 1920.0 * 960)) << "the page starts below the header";
    EXPECT_EQ(box.min.y, 0);
    EXPECT_EQ(box.Size().x, 540);
    ASSERT_TRUE(view.webView->texture);
    // Texture and box have the same size, so one page pixel is one screen pixel; TapPage() relies
    // on that.
    EXPECT_EQ(view.webView->texture->Size(), box.Size());
    const Pixel corner = view.webView->texture->Pixels().At(2, 2);
    EXPECT_EQ(corner, (Pixel{255, 247, 244, 255})) << "the page's own ground is drawn";
}

TEST_F(WebPages, ThePagesMessagesReachTheApp) {
    UI_Webview& view = Open(pages.Address() + "/page");

    TapLink(view, 0);
    ASSERT_EQ(Shares(), 1);
    // The address comes percent-encoded inside the link and must arrive decoded. Its own "?b=1"
    // belongs to the value and must not be taken for a part of the message.
    const std::string card = fmt::format("{}", fmt::join(Host().calls.back().arguments, " "));
    EXPECT_THAT(card, HasSubstr(R"("webpageUrl":"https://example.com/a?b=1")"));
    EXPECT_THAT(card, HasSubstr(R"("title":"一起玩")"));
    Run("until 发送给微信好友");
    SaveShotIfAsked("web_share");
    Run("answer -1");
    TapLink(view, 1);
    EXPECT_EQ(Shares(), 1) << "a card without its address is not shared";

    int refreshes = 0;
    Messages().Listen("RefreshDiamondCount", Callback<const Message&>::Unowned([&] { ++refreshes; }));
    // The new balances are set at the sandbox alone, so the app can show them only if the link
    // makes it ask again. The listener is in place before the tap and has to hear of it exactly
    // once.
    sandbox.SetBalances(player.userId, {.gold = 4321, .heart = 12, .diamond = 77});
    TapLink(view, 2);
    Wait(0.2);
    EXPECT_EQ(DollServiceManager::Instance()->coin, 4321);
    EXPECT_EQ(DollServiceManager::Instance()->diamond, 77);
    EXPECT_EQ(refreshes, 1);

    TapLink(view, 3);
    TapLink(view, 4);
    EXPECT_TRUE(view.webView) << "without a lobby the mail refresh does nothing, and a file never opens";
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Webview");
}

TEST_F(WebPages, APageThatClosesItselfGoesBackOnce) {
    UI_Webview& view = Open(pages.Address() + "/page");
    const Handle<UI_Webview> handle(&view);
    TapLink(view, 5);
    Wait(0.5);
    EXPECT_FALSE(handle);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Contact");
}

TEST_F(WebPages, TwoQuickBacksGoBackOnce) {
    UI_Webview& view = Open(pages.Address() + "/page");
    // Taken while the page is open, because view must not be used once the screen has closed.
    const Handle<WebView> page = view.webView;
    // The web view is included in this count. If both backs were obeyed, UI_Contact would close as
    // well and the count would fall by two.
    const int stacked = UIManager::Instance()->ViewsCount();
    Run("back");
    Run("back");
    Wait(0.5);
    EXPECT_FALSE(page);
    EXPECT_EQ(UIManager::Instance()->ViewsCount(), stacked - 1);
    EXPECT_EQ(UIManager::Instance()->ActiveViewName(), "UI_Contact");
}

constexpr const char* kShare =
    "morvelle://share_wxwebpage?webpageUrl=https%3A%2F%2Fexample.com&title=t&desc=d";

/// A page of another origin inside the app's page, which tries each way of sending the app's page message.
constexpr const char* kFramed = R"page(<!DOCTYPE html><meta charset="utf-8">
<style>body { margin: 0 } a { display: block; height: 150px; background: #7ca0ff }</style>
<a href="{share}"></a>
<a href="{share}" target="_blank"></a>)page";

/// The app's page: the frame above, then the page's own link to the message and one to a page elsewhere.
constexpr const char* kFraming = R"page(<!DOCTYPE html><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>body { margin: 0 } iframe { display: block; border: 0; width: 100%; height: 300px }
a { display: block; height: 150px; background: #ff7ca0 }</style>
<iframe src="{frame}/framed"></iframe>
<a href="{share}"></a>
<a href="{frame}/framed"></a>)page";

TEST_F(WebPages, OnlyThePageThatTheAppOpenedSpeaksForIt) {
    const auto fill = [](std::string page, const std::string& frame) {
        for (const auto& [mark, value] :
             {std::pair<std::string, std::string>{"{share}", kShare}, {"{frame}", frame}}) {
            // Replaces every occurrence and searches from the start each time, which ends only
            // because no value contains its own mark.
            for (size_t at; (at = page.find(mark)) != page.npos;) page.replace(at, mark.size(), value);
        }
        return page;
    };
    // The two servers listen on different ports, which makes them different origins to the
    // browser. This one is declared first because the other's handler asks for its address.
    engine::LoopbackServer elsewhere{[&](engine::LoopbackServer::Exchange& exchange) {
        exchange.answer = fill(kFramed, "");
        exchange.answerType = "text/html; charset=utf-8";
    }};
    engine::LoopbackServer app{[&](engine::LoopbackServer::Exchange& exchange) {
        exchange.answer = fill(kFraming, elsewhere.Address());
        exchange.answerType = "text/html; charset=utf-8";
    }};
    UI_Webview& view = Open(app.Address() + "/page");
    // Gives the browser at least 400 ms of real time, 20 times 20 ms, with a frame before each
    // sleep to deliver what it sends. The checks that nothing was shared mean something only after
    // such a wait.
    const auto settle = [&] {
        for (int frame = 0; frame < 20; ++frame) {
            Wait(1 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    settle();
    // The frame fills the top 300 pixels, the height of two links. Links 0 and 1 therefore lie
    // inside the frame, and 2 and 3 are the page's own.
    const struct {
        const char* name;
        int link;
    } kFrameTries[] = {{"the frame goes there itself", 0}, {"the frame opens a window there", 1}};
    for (const auto& attempt : kFrameTries) {
        const int before = Shares();
        TapLink(view, attempt.link);
        settle();
        EXPECT_EQ(Shares(), before) << attempt.name;
    }
    ASSERT_EQ(Shares(), 0);
    // The same address as in the frame, now from the app's page. That it is shared shows that the
    // earlier taps were refused and did not merely miss.
    TapLink(view, 2);
    settle();
    EXPECT_EQ(Shares(), 1) << "the page's own message is taken";
    Run("answer -1");

    TapLink(view, 3);  // The page goes on to the other origin's, which now fills the view.
    settle();
    // The other origin's page is no longer in a frame here, so being the main page of the view is
    // not enough to be heard.
    TapLink(view, 0);
    settle();
    EXPECT_EQ(Shares(), 1) << "a page elsewhere does not speak for the one that the app opened";
}

/// Pages that would be saved as files rather than shown: an attachment, a link with a download name, and
/// bytes that no page shows.
constexpr const char* kDownloads = R"page(<!DOCTYPE html><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>body { margin: 0 } a { display: block; height: 150px; background: #ff7ca0 }</style>
<a href="/attachment"></a>
<a href="/plain" download="morvelle-named.txt"></a>
<a href="/morvelle-bytes.bin"></a>)page";

TEST_F(WebPages, NothingIsDownloaded) {
    // Where a download would be saved by default: the downloads folder, or else the home folder.
    const engine::TempDir home;
    // Both are set before the page opens. The configuration folder moves along with the home
    // folder, since the place of the downloads folder can be set there.
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/.config").c_str(), 1);
    // The server's handler adds to the set while the test reads it, so both go through this lock.
    // Lock and set are declared before the server and so outlive it.
    std::mutex servedLock;
    std::set<std::string> served;
    engine::LoopbackServer files{[&](engine::LoopbackServer::Exchange& exchange) {
        {
            const std::lock_guard lock(servedLock);
            served.insert(exchange.path);
        }
        exchange.answer = "a file that must not be kept";
        exchange.answerType = "text/plain";
        if (exchange.path == "/page") {
            exchange.answer = kDownloads;
            exchange.answerType = "text/html; charset=utf-8";
        } else if (exchange.path == "/attachment") {
            exchange.headers = {{"Content-Disposition", R"(attachment; filename="morvelle-attached.txt")"}};
        } else if (exchange.path == "/morvelle-bytes.bin") {
            exchange.answerType = "application/octet-stream";
        }
    }};
    const auto asked = [&](const char* path) {
        const std::lock_guard lock(servedLock);
        return served.contains(path);
    };
    UI_Webview& view = Open(files.Address() + "/page");
    // An answer makes itself a download only by its headers, so those links are asked for whatever becomes of
    // them; a link with a download name may be cancelled before it is asked for.
    const std::pair<const char*, bool> links[] = {
        {"/attachment", true}, {"/plain", false}, {"/morvelle-bytes.bin", true}};
    for (int link = 0; link < 3; ++link) {
        TapLink(view, link);
        // The browser engine's network side fetches and saves in real time, whatever the app's clock says.
        const auto [path, mustBeAsked] = links[link];
        // Waits up to 400 times 25 ms, at least ten seconds of real time, but only for links that
        // must be asked for. The loop after it leaves another half second for a file to be
        // written.
        for (int frame = 0; frame < 400 && mustBeAsked && !asked(path); ++frame) {
            Wait(1 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // For /plain this holds either way; the search of the folders below is what tests that
        // link.
        EXPECT_TRUE(!mustBeAsked || asked(path)) << path << " was asked for";
        for (int frame = 0; frame < 20; ++frame) {
            Wait(1 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    for (const std::string& folder : {home.Path(), dataDir.Path()}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            // The three download names begin with "morvelle-"; "plain" would be the name if the
            // one given in the link were ignored.
            EXPECT_FALSE(entry.path().filename().string().starts_with("morvelle-") ||
                         entry.path().filename().string().starts_with("plain"))
                << entry.path() << " was saved";
        }
    }
    EXPECT_TRUE(view.webView) << "the page stays";
}

/// Whether another user of the machine could read the entry: it is open to them, and so is every folder
/// above it inside the data folder.
bool OthersReach(const std::filesystem::path& entry, const std::filesystem::path& dataFolder) {
    // Climbs from the entry to the data folder, whose own mode is not looked at. The entry must
    // lie below that folder, since the climb ends only there or at a closed step.
    for (std::filesystem::path at = entry; at != dataFolder; at = at.parent_path()) {
        struct stat status {};
        // 0077 covers the rights of the group and of all others. A file with mode 0644 in a folder
        // with 0700 is out of reach, because the climb stops at the folder. An entry that has
        // vanished counts as out of reach too.
        if (lstat(at.c_str(), &status) != 0 || (status.st_mode & 0077) == 0) return false;
    }
    return true;
}

TEST_F(WebPages, WhatAPageKeepsIsThePlayersAlone) {
    // Gives the browser three things to keep: a storage entry, a cookie that lasts a day, and an
    // answer that may be cached as long.
    engine::LoopbackServer keeping{[](engine::LoopbackServer::Exchange& exchange) {
        exchange.answer = R"(<!DOCTYPE html><script>localStorage.setItem("account", "57")</script>)";
        exchange.answerType = "text/html; charset=utf-8";
        exchange.headers = {{"Set-Cookie", "session=57; Max-Age=86400"}, {"Cache-Control", "max-age=86400"}};
    }};
    const auto kept = [&] {
        // A file with this extension is the sign that the page's storage has reached the disk.
        // Without it the check of the rights could pass on a folder that holds nothing of the
        // page.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir.Path())) {
            if (entry.path().extension() == ".localstorage") return true;
        }
        return false;
    };
    UI_Webview& view = Open(keeping.Address() + "/page");
    // The browser engine's storage writes in real time, whatever the app's clock says.
    for (int frame = 0; frame < 300 && !kept(); ++frame) {
        Wait(1 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(kept()) << "the page's storage was written";
    view.Back(false);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir.Path()))
        EXPECT_FALSE(OthersReach(entry.path(), dataDir.Path())) << entry.path() << " is open to others";
}

TEST_F(WebPages, OnlyWebPagesLoad) {
    // Opened without Open(), which expects a drawn page; here no texture may ever appear.
    auto* view = UIManager::Instance()->OpenView<UI_Webview>(std::string(UI_Webview::VIEW_PATH),
                                                             Tuple::Create("文件", "file:///etc/hostname"));
    Wait(0.6);
    EXPECT_FALSE(view->loadingIndicator->IsActiveInScene()) << "the load ends as failed";
    EXPECT_FALSE(view->webView->texture);
    EXPECT_EQ(log.Take("loads only http and https"), 1);
}

TEST_F(WebPages, PlaceholdersAreFilledAndTheNameStaysOneValue) {
    // Each odd character would change the address if left as it is: "&" and "=" would start
    // another parameter and "#" a fragment. They become %26, %3D and %23, and the space becomes
    // %20.
    DollServiceManager::Instance()->loginResponse->name = "小A&b=1 #2";
    DollServiceManager::Instance()->loggedUserId = 57;
    DollService::Instance()->channel = "guanfang";
    EXPECT_EQ(PageAddress("https://h/p?u={userid}&n={username}&c={channel}"),
              "https://h/p?u=57&n=%E5%B0%8FA%26b%3D1%20%232&c=guanfang");
    DollServiceManager::Instance()->EndSession();
    // Without a session the marks for the user stay in the address as they are and are not
    // emptied. The channel is held by DollService and outlasts the session.
    EXPECT_EQ(PageAddress("https://h/p?u={userid}&n={username}&c={channel}"),
              "https://h/p?u={userid}&n={username}&c=guanfang")
        << "before login only the channel is known";
}

}  // namespace
}  // namespace morvelle
