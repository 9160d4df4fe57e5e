// The app played at random against the sandbox. ./check plays a few hundred actions; a longer run is
//   MORVELLE_RANDOM_ACTIONS=20000 MORVELLE_RANDOM_SEED=7 build/sanitize/bin/morvelle-tests
//   --gtest_filter=RandomPlay.*
// and draws every frame as a window does, each again only where it changed, comparing the screen with a
// drawing of all of it every few seconds; that drawing would make the short run some twenty times slower.

#include <deque>

#include "drive/dialogs.h"
#include "drive/random_player.h"
#include "drive/screen.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "server/doll_service_manager.h"
#include "support/app_test.h"

namespace morvelle {
namespace {

constexpr std::uint64_t kShortRunActions = 300;
constexpr int kRecentActions = 40;
/// Of app time between two comparisons of the screen with a drawing of all of it.
constexpr double kSecondsBetweenComparisons = 3;
/// The log of a long run is cut to its end, which is what a failure needs.
constexpr long kKeptLogLines = 500;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::stoull(value) : fallback;
}

/// The recent actions as a script for the scripted player, which replays the fault.
std::string Script(const std::deque<std::string>& recent) {
    std::string script;
    for (const std::string& action : recent) script += action + "\n";
    return script;
}

class RandomPlay : public AppTest {};

TEST_F(RandomPlay, NeitherBreaksTheAppNorLeavesItBusy) {
    const auto actions = FromEnvironment("MORVELLE_RANDOM_ACTIONS", kShortRunActions);
    const auto seed = FromEnvironment("MORVELLE_RANDOM_SEED", 1);
    drive::RandomPlayer player(app->Engine(), Driver(), seed);
    const bool comparesTheScreen = actions > kShortRunActions;
    if (comparesTheScreen) drive::ShownScreen();
    double compared = engine::Time().now;
    std::deque<std::string> recent;
    for (std::uint64_t number = 1; number <= actions; ++number) {
        recent.push_back(player.Step());
        if (recent.size() > kRecentActions) recent.pop_front();
        const bool idle = drive::WaitUntilIdle(Driver());
        std::string escaped;
        for (const std::string& line : log.lines) {
            if (engine::Log::TellsOfAFault(line)) escaped = line;
        }
        if (log.lines.size() > 2 * kKeptLogLines)
            log.lines.erase(log.lines.begin(), log.lines.end() - kKeptLogLines);
        std::optional<std::string> departure;
        if (comparesTheScreen && engine::Time().now - compared >= kSecondsBetweenComparisons) {
            departure = drive::DepartureFromWholeDrawing();
            compared = engine::Time().now;
        }
        ASSERT_TRUE(idle && escaped.empty() && !departure) << "seed " << seed << ", action " << number << ": "
                                                           << (!idle       ? "the busy overlay stayed up"
                                                               : departure ? *departure
                                                                           : escaped)
                                                           << "\nafter:\n"
                                                           << Script(recent);
    }
}

// Seeds 13, 14 and 15: the pay kit's sheet was up, and the overlay behind it was taken for one left up.
TEST_F(RandomPlay, TakesAnOverlayBehindThePayKitForOneThatWaitsOnThePlayer) {
    SignIn();
    bool loaded = false;
    DollServiceManager::Instance()->ChargePoint(
        Callback<const std::vector<ChargeItem>&>::Unowned([&](const auto&) { loaded = true; }));
    for (int frame = 0; frame < 120 && !loaded; ++frame) Wait(1 / 60.0);
    ASSERT_TRUE(UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(1)));
    Wait(1);
    Run("tap 130");
    Run("until 确认支付");
    Run("tap pay");
    Wait(0.5);
    ASSERT_FALSE(drive::OpenDialogMessage().empty());
    EXPECT_TRUE(drive::WaitUntilIdle(Driver(), 1));
    Run("answer -2");
    EXPECT_TRUE(drive::WaitUntilIdle(Driver(), 1));
}

}  // namespace
}  // namespace morvelle
