#include "bench/app_session.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "bench/paced_cores.h"
#include "bench/samples.h"
#include "bench/ui_frame.h"
#include "desktop/host/install_host.h"
#include "drive/driver.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/temp_dir.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/virtual_buttons.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "frame/game_manager.h"
#include "frame/stored_records.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "frame/widgets/virtualizing_scroll_rect.h"
#include "play/gacha/ui_in_game_gacha.h"
#include "play/ingame/ui_in_game.h"
#include "server/doll_service_manager.h"

namespace morvelle::bench {
namespace {

using engine::Use;
using nlohmann::json;

constexpr double kFrame = 1 / 60.0;
constexpr int kLobbyScrollFrames = 600;
constexpr int kStillFrames = 120;
constexpr int kOpenings = 200;
/// Openings after which the memory is taken as settled: caches and pools are full by then.
constexpr int kWarmOpenings = 10;
/// Of the crane screen standing open with no round, once it has loaded.
constexpr double kCraneIdleSeconds = 5;
/// Of the capsule screen standing open with no draw, once it has loaded.
constexpr double kCapsuleIdleSeconds = 5;

/// The app on a fresh data folder, played by the scripted player.
class Session {
public:
    Session(const std::string& server, bool drawn) {
        AppOptions options{.dataDir = data_.Path(), .server = server, .headless = true};
        options.installHost = [server](engine::Engine& engine) {
            desktop::InstallHost(engine, {.apiAddress = server});
            engine::Random().Seed(1);
        };
        app_ = std::make_unique<App>(options);
        if (drawn) {
            // As the window's loop draws.
            Use<engine::Renderer>().DrawOffscreen();
            Use<engine::Renderer>().OverlapFrames(true);
        }
        driver_ = std::make_unique<drive::Driver>(app_->Engine());
        driver_->Wait(0.1);
    }

    engine::Engine& Engine() { return app_->Engine(); }
    drive::Driver& Driver() { return *driver_; }

    /// A frame, with the time spent waiting for the server left out.
    double TimedFrame(bool paint) {
        Engine().WaitForWorld();
        return Time([&] { paint ? StepAndPaint(Engine(), kFrame) : Engine().Step(kFrame); });
    }

    /// A drawn frame's whole time, and beside it the main thread's own CPU time in it.
    void TimedFrame(Samples& times, Samples& mainThread) {
        const double before = ThreadMilliseconds();
        times.Add(TimedFrame(false));
        mainThread.Add(ThreadMilliseconds() - before);
    }

    /// Signs in as a guest through the login screen; false when no lobby opens.
    bool ReachLobby() {
        driver_->Run("until btnSure");
        driver_->Run("tap btnSure");
        driver_->Run("until btnLoginVistor");
        driver_->Run("tap btnLoginVistor");
        for (int second = 0; second < 20; ++second) {
            if (UIManager::Instance()->ActiveViewName() == "UI_Home") return true;
            driver_->Wait(1);
        }
        return false;
    }

    /// Signs the stored guest in again without the login screen, which signs out when the lobby fails.
    void SignInAgain() {
        const LocalUserInfo guest = LocalUserInfo::Load();
        bool done = false;
        DollServiceManager::Instance()->Login(
            guest.userId, guest.password,
            Callback<const LoginResponse&>::Unowned([&](const auto&) { done = true; }));
        for (int frame = 0; frame < 600 && !done; ++frame) driver_->Wait(kFrame);
    }

private:
    engine::TempDir data_;
    std::unique_ptr<App> app_;
    std::unique_ptr<drive::Driver> driver_;
};

/// The first list under the lobby, which is its list of machines.
engine::ListView* MachineList() {
    engine::ListView* found = nullptr;
    UIManager::Instance()->GetViewOfClass("UI_Home")->node().Visit([&](engine::Node& node) {
        if (!found) found = node.Get<engine::ListView>();
    });
    return found;
}

json LobbyCpu(Session& session) {
    engine::ListView* list = MachineList();
    if (!list) return {{"missing", "the lobby has no list"}};
    Samples frames;
    for (int frame = 0; frame < kLobbyScrollFrames; ++frame) {
        list->OnWheel({0, frame / 100 % 2 ? 0.25f : -0.25f});
        frames.Add(session.TimedFrame(true));
    }
    return {{"lobby_cpu_p99_ms", frames.Rank(0.99)}, {"lobby_cpu_median_ms", frames.Median()}};
}

/// The pages of the lobby's banner, which turns by design every few seconds.
engine::Node* BannerPages() {
    engine::Node* found = nullptr;
    UIManager::Instance()->GetViewOfClass("UI_Home")->node().Visit([&](engine::Node& node) {
        if (!found && node.Get<VirtualizingScrollRect>()) found = node.Get<engine::ScrollRect>()->content;
    });
    return found;
}

/// Waits for the banner to turn and come to rest, so that the frames after it are ones in which nothing
/// is meant to move.
void WaitForBannerToRest(Session& session) {
    const engine::Handle<engine::Node> pages = BannerPages();
    constexpr int kLongest = 6 * 60;
    const auto step = [&] {
        const float before = pages->LocalPosition().x;
        session.Driver().Wait(kFrame);
        return pages && pages->LocalPosition().x != before;
    };
    if (!pages) return;
    for (int frame = 0; frame < kLongest && !step(); ++frame) continue;
    for (int frame = 0; frame < kLongest && step(); ++frame) continue;
}

/// Waits for the server's notices, which fade in and out by design one by one at moments of their own, to
/// have all been shown.
void WaitForNoticesToPass(Session& session) {
    constexpr int kLongest = 60 * 60;
    for (int frame = 0; frame < kLongest && UIRoot::Instance()->HasNoticesToShow(); ++frame)
        session.Driver().Wait(kFrame);
}

/// The lobby in real time while a notice comes and goes over it and its banner turns beneath, both by
/// design: what it costs to show a screen on which little moves.
json LobbyIdleCores(Session& session) {
    constexpr int kLongest = 20 * 60;
    constexpr double kSeconds = 6;
    const auto& banner = UIRoot::Instance()->globalMessage;
    for (int frame = 0; frame < kLongest && banner && !banner->IsActiveAndEnabled(); ++frame)
        session.Driver().Wait(kFrame);
    if (!banner || !banner->IsActiveAndEnabled()) return {{"missing", "no notice was shown over the lobby"}};
    return {{"lobby_idle_cores", PacedCores(session.Engine(), kSeconds)}};
}

json LobbyStill(Session& session) {
    session.Driver().Wait(2);
    WaitForNoticesToPass(session);
    WaitForBannerToRest(session);
    const auto& stats = Use<engine::Renderer>().Stats();
    const std::int64_t before = stats.redraws;
    session.Driver().Wait(kStillFrames * kFrame);
    return {{"lobby_draw_calls", stats.uiDrawCalls}, {"idle_redraws", stats.redraws - before}};
}

/// The first listed machine of that type.
std::optional<DollItem> FirstMachine(Session& session, int type = CoinMachine) {
    std::vector<DollItem> machines;
    bool failed = false;
    DollServiceManager::Instance()->DollList(
        0, 100, 0,
        Callback<const std::vector<DollItem>&>::Unowned([&](const auto& list) { machines = list; }),
        Callback<int>::Unowned([&](int) { failed = true; }));
    for (int frame = 0; frame < 600 && machines.empty() && !failed; ++frame) session.Driver().Wait(kFrame);
    const auto found = std::ranges::find(machines, type, &DollItem::machineType);
    if (found == machines.end()) return std::nullopt;
    return *found;
}

UI_InGame* OpenCrane(const DollItem& machine) {
    return UIManager::Instance()->OpenView<UI_InGame>(UI_InGame::VIEW_PATH, Tuple::Create(machine));
}

/// Holds a pad button for that many frames, timing each.
void Hold(Session& session, const char* button, int frames, Samples& times, Samples& mainThread) {
    auto& pad = Use<engine::VirtualInput>();
    pad.SetTouched(button, true);
    for (int frame = 0; frame < frames; ++frame) session.TimedFrame(times, mainThread);
    pad.SetTouched(button, false);
}

/// Waits for the crane screen to have loaded its dolls and puts the first-use tips away, which show until
/// they have been put away once.
void WaitForCraneToLoad(drive::Driver& driver, const UI_InGame& screen) {
    driver.Run("until 请稍候..");
    driver.Run("until 开始游戏");
    driver.Wait(0.5);
    if (screen.tips && screen.tips->IsActiveInScene()) driver.Run("tap ok");
}

/// Closes the crane screen as its back button does, sliding the lobby back in, so that what the memory holds
/// afterwards is the lobby's.
void CloseAsThePlayerDoes(Session& session, UI_InGame& screen) {
    screen.Back(true);
    session.Driver().Wait(1);
}

/// The crane screen standing open in real time with no round, the claw at rest and the dolls settled:
/// what it costs to show a scene in which nothing moves.
json CraneIdle(Session& session, const DollItem& machine) {
    UI_InGame* screen = OpenCrane(machine);
    if (!screen) return {{"missing", "the crane screen did not open"}};
    WaitForCraneToLoad(session.Driver(), *screen);
    session.Driver().Wait(1);
    const engine::Handle<engine::Camera> camera = GameManager::Instance()->gameCamera->Get<engine::Camera>();
    const std::int64_t sceneBefore = camera ? camera->Stats().redraws : 0;
    const std::int64_t screenBefore = Use<engine::Renderer>().Stats().redraws;
    const double mainBefore = ThreadMilliseconds();
    const double cores = PacedCores(session.Engine(), kCraneIdleSeconds);
    json figures = {{"crane_idle_cores", cores},
                    {"crane_idle_main_cores", (ThreadMilliseconds() - mainBefore) / 1000 / kCraneIdleSeconds},
                    {"crane_idle_screen_redraws", Use<engine::Renderer>().Stats().redraws - screenBefore}};
    if (camera) figures["crane_idle_scene_redraws"] = camera->Stats().redraws - sceneBefore;
    CloseAsThePlayerDoes(session, *screen);
    return figures;
}

/// A paid round as a player plays it: right, down, drop, and the frames until the result.
json CraneRound(Session& session, const DollItem& machine) {
    UI_InGame* screen = OpenCrane(machine);
    if (!screen) return {{"missing", "the crane screen did not open"}};
    drive::Driver& driver = session.Driver();
    WaitForCraneToLoad(driver, *screen);
    driver.Run("tap startGame");
    driver.Run("until Go");
    Samples frames, mainThread;
    Hold(session, "Right", 72, frames, mainThread);
    Hold(session, "Down", 90, frames, mainThread);
    Hold(session, "Go", 12, frames, mainThread);
    for (int frame = 0; frame < 20 * 60 && screen->inGaming; ++frame) session.TimedFrame(frames, mainThread);
    driver.Run("until 休息一下");
    driver.Run("tap btnQuit");
    driver.Run("until 开始游戏");
    CloseAsThePlayerDoes(session, *screen);
    return {{"crane_frame_p99_ms", frames.Rank(0.99)},
            {"crane_frame_median_ms", frames.Median()},
            {"crane_main_thread_ms", mainThread.Median()},
            {"crane_frames", frames.Count()}};
}

/// Opens and closes the crane screen and the store in turn, and compares the memory at the end with the
/// memory once the first few openings have filled what is cached.
json OpenAndClose(Session& session, const DollItem& machine) {
    double settled = 0;
    for (int opening = 0; opening < kOpenings; ++opening) {
        UIViewBase* view = opening % 2 ? UIManager::Instance()->OpenView("UI/UI_Charge") : OpenCrane(machine);
        if (!view) return {{"missing", "a screen did not open"}};
        session.Driver().Wait(0.5);
        view->Close(false);
        session.Driver().Wait(0.2);
        if (opening + 1 == kWarmOpenings) settled = ResidentMegabytes();
    }
    const double last = ResidentMegabytes();
    return {{"rss_growth", (last - settled) / settled}, {"rss_settled_mb", settled}, {"rss_last_mb", last}};
}

/// The capsule screen standing open in real time with no draw, once its cover has gone: its rays turn and
/// its light breathes, by design, and nothing else moves.
json CapsuleIdle(Session& session) {
    const std::optional<DollItem> machine = FirstMachine(session, CapsuleMachine);
    if (!machine) return {{"missing", "the server listed no capsule machine"}};
    auto* screen =
        UIManager::Instance()->OpenView<UI_InGame_Gacha>(UI_InGame_Gacha::VIEW_PATH, Tuple::Create(*machine));
    if (!screen) return {{"missing", "the capsule screen did not open"}};
    constexpr int kLongest = 10 * 60;
    for (int frame = 0; frame < kLongest && screen->loadingView->node().IsActive(); ++frame)
        session.Driver().Wait(kFrame);
    if (screen->loadingView->node().IsActive()) return {{"missing", "the capsule screen did not load"}};
    session.Driver().Wait(1);
    const auto& stats = Use<engine::Renderer>().Stats();
    const std::int64_t redrawsBefore = stats.redraws;
    const double mainBefore = ThreadMilliseconds();
    const double cores = PacedCores(session.Engine(), kCapsuleIdleSeconds);
    return {{"capsule_idle_cores", cores},
            {"capsule_idle_main_cores", (ThreadMilliseconds() - mainBefore) / 1000 / kCapsuleIdleSeconds},
            {"capsule_idle_screen_redraws", stats.redraws - redrawsBefore},
            {"capsule_idle_redrawn_share", static_cast<double>(stats.redrawnPixels) /
                                               engine::gl::Whole(session.Engine().screenSize).Area()}};
}

json Drawn(Session& session) {
    json figures = LobbyIdleCores(session);
    figures.update(LobbyStill(session));
    const std::optional<DollItem> machine = FirstMachine(session);
    if (!machine) return {{"missing", "the server listed no machine"}};
    figures.update(CraneRound(session, *machine));
    figures["peak_rss_mb"] = PeakResidentMegabytes();
    figures.update(OpenAndClose(session, *machine));
    return figures;
}

/// The rasteriser's threads in this process, which bear its name.
int RasteriserThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name.starts_with("llvmpipe");
    }
    return count;
}

/// The crane screen alone, standing still and then through a round: the figures that are taken again with
/// fewer rasteriser threads.
json Crane(Session& session, const DollItem& machine) {
    json figures = CraneIdle(session, machine);
    figures.update(CraneRound(session, machine));
    figures["rasteriser_threads"] = RasteriserThreads();
    return figures;
}

}  // namespace

int RunAppSession(SessionKind kind, const std::string& server) {
    const bool drawn = kind != SessionKind::LobbyCpu;
    Session session(server, drawn);
    json figures;
    if (!session.ReachLobby()) {
        figures["missing"] = "no lobby opened after signing in";
        // The crane and memory figures stand without the lobby.
        if (drawn) {
            session.Driver().Run("answer -1");  // The login screen's notice that the lobby failed.
            session.SignInAgain();
            const std::optional<DollItem> machine = FirstMachine(session);
            if (!machine) figures["missing"] = "no lobby opened after signing in, and no machine was listed";
            if (machine && kind == SessionKind::Crane) figures.update(Crane(session, *machine));
            if (kind == SessionKind::Capsule) figures.update(CapsuleIdle(session));
            if (machine && kind == SessionKind::Drawn) {
                figures.update(CraneRound(session, *machine));
                figures["peak_rss_mb"] = PeakResidentMegabytes();
                figures.update(OpenAndClose(session, *machine));
            }
        }
    } else if (kind == SessionKind::Capsule) {
        figures = CapsuleIdle(session);
    } else if (kind == SessionKind::Crane) {
        const std::optional<DollItem> machine = FirstMachine(session);
        figures = machine ? Crane(session, *machine) : json{{"missing", "the server listed no machine"}};
    } else {
        figures = drawn ? Drawn(session) : LobbyCpu(session);
    }
    fmt::print("{}\n", figures.dump());
    return 0;
}

}  // namespace morvelle::bench
