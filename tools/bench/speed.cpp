/*
 * Runs the benchmarks group by group, gathers their figures in one flat JSON object and holds them
 * against a table of limits. Each helper returns its group's figures, and Speed merges them by
 * key, so a later group replaces a figure of the same name. Most limits are on ratios to a
 * baseline measured in the same run, which depend less on the machine than bare milliseconds do.
 * The app's sessions run in child processes of this same program, which answer in JSON.
 */
#include "bench/speed.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "bench/bare_window.h"
#include "bench/child_process.h"
#include "bench/crane_split.h"
#include "bench/crane_step.h"
#include "bench/first_frame.h"
#include "bench/list_scroll.h"
#include "bench/mail_decode.h"
#include "bench/samples.h"
#include "drive/sandbox_process.h"
#include "engine/core/files.h"

namespace morvelle::bench {
namespace {

using nlohmann::json;

/// A figure and the most that it may be.
struct Target {
    // Has to match the key that a group writes, letter for letter, or the figure shows as not
    // measured.
    const char* key;
    double most;
};
// The order here is the order of the printed table. A figure equal to its limit passes, so
// `idle_redraws` passes only at 0.
constexpr Target kTargets[] = {
    {"start_ratio", 2},        {"list_ratio", 1.2},          {"physics_ratio", 1.3},
    {"codec_ratio", 1.5},      {"lobby_draw_calls", 30},     {"idle_redraws", 0},
    {"lobby_cpu_p99_ms", 2},   {"crane_frame_p99_ms", 16.7}, {"peak_rss_mb", 220},
    {"peak_rss_ratio", 2},     {"rss_growth", 0.02},         {"lobby_idle_cores", 0.3},
    {"crane_idle_cores", 0.1}, {"capsule_idle_cores", 0.3},
};

/// Bare windows whose peaks are taken, so that one odd start does not move the ratio.
constexpr int kBareWindowRuns = 3;

json StartFigures(int runs, const std::string& server) {
    // Taken in turns, so that a busy spell of the machine falls on both.
    Samples bare, app;
    for (int run = 0; run < runs; ++run) {
        bare.Add(TimeFirstFrame(Starter::Bare, server));
        app.Add(TimeFirstFrame(Starter::App, server));
    }
    return {{"start_ratio", app.Median() / bare.Median()},
            {"start_app_ms", app.Median()},
            {"start_bare_ms", bare.Median()}};
}

// Sets the cost of scrolling the long list against the short one: 6 ms against 5 ms gives 1.2,
// which is just within the limit.
json ListFigures(int passes) {
    const ListScrollCost cost =
        MeasureListScroll(passes, engine::BesideProgram("package"), engine::BesideProgram("bench"));
    return {{"list_ratio", cost.many / cost.few}, {"list_10000_ms", cost.many}, {"list_100_ms", cost.few}};
}

// Compares a step of the crane with a bare physics step; `steps` tells how many steps stand behind
// the figures.
json PhysicsFigures(int rounds) {
    const CraneStepCost cost = MeasureCraneStep(rounds, engine::BesideProgram("package"));
    return {{"physics_ratio", cost.crane / cost.bare},
            {"crane_step_ms", cost.crane},
            {"bullet_step_ms", cost.bare},
            {"steps", cost.steps}};
}

json CodecFigures(int runs) {
    const MailDecodeCost cost = MeasureMailDecode(runs);
    return {{"codec_ratio", cost.records / cost.bare}, {"mails_ms", cost.records}, {"bare_ms", cost.bare}};
}

/// The app's peak against the bare window's, taken now so that both meet the same machine.
json PeakRatioFigures(const json& drawn) {
    // Without the app's peak there is nothing to compare, so no bare windows are started and the
    // ratio is left out.
    if (!drawn.contains("peak_rss_mb")) return json::object();
    const double bare = BareWindowPeakMegabytes(kBareWindowRuns);
    return {{"peak_rss_ratio", drawn["peak_rss_mb"].get<double>() / bare}, {"peak_rss_bare_mb", bare}};
}

json CapsuleFigures(const std::string& server) {
    return json::parse(RunSelf({"app-session", "capsule", "--server", server}));
}

json AppFigures(const std::string& server) {
    json figures = json::parse(RunSelf({"app-session", "lobby-cpu", "--server", server}));
    json drawn = json::parse(RunSelf({"app-session", "drawn", "--server", server}));
    // Both sessions may tell what they could not measure. The texts are joined before the merge,
    // because `update` would otherwise keep only the second.
    if (figures.contains("missing") && drawn.contains("missing"))
        drawn["missing"] = figures["missing"].get<std::string>() + "; " + drawn["missing"].get<std::string>();
    figures.update(drawn);
    figures.update(PeakRatioFigures(drawn));
    return figures;
}

// Takes null or a number; get<double> throws on a string, which is why PrintTable prints "missing"
// by itself.
std::string Shown(const json& value) {
    if (value.is_null()) return "-";
    if (value.is_number_integer()) return fmt::format("{}", value.get<std::int64_t>());
    return fmt::format("{:.3f}", value.get<double>());
}

void PrintTable(const json& figures) {
    fmt::print("{:<20} {:>10} {:>8}  {}\n", "figure", "measured", "target", "");
    for (const Target& target : kTargets) {
        // Looked up with `contains` first, because operator[] on a const json must not be given an
        // absent key.
        const json& value = figures.contains(target.key) ? figures[target.key] : json();
        // Null is tested first, since it cannot be read as a double.
        const char* verdict = value.is_null()                      ? "not measured"
                              : value.get<double>() <= target.most ? "ok"
                                                                   : "MISSED";
        fmt::print("{:<20} {:>10} {:>8}  {}\n", target.key, Shown(value), fmt::format("<= {}", target.most),
                   verdict);
    }
    fmt::print("\n{:<20} {:>10}\n", "detail", "measured");
    for (const auto& [key, value] : figures.items()) {
        const bool isTarget = std::ranges::any_of(kTargets, [&](const Target& t) { return key == t.key; });
        if (!isTarget && key != "missing") fmt::print("{:<20} {:>10}\n", key, Shown(value));
    }
    if (figures.contains("missing")) fmt::print("missing: {}\n", figures["missing"].get<std::string>());
}

}  // namespace

// The exit code is 0 even when a target is missed; the verdicts are only in the table.
int Speed(const SpeedSetup& setup) {
    const auto wanted = [&](std::string_view group) { return setup.only.empty() || setup.only == group; };
    // Only the app's figures and its start talk to a server.
    std::optional<drive::SandboxProcess> sandbox;
    // Every group below that dereferences `sandbox` has to be named here, or it would read an
    // empty optional. The one server is shared by these groups and lives until Speed returns.
    if (wanted("start") || wanted("app") || wanted("crane") || wanted("capsule")) sandbox.emplace();
    json figures = json::object();
    if (wanted("start")) figures.update(StartFigures(setup.startRuns, sandbox->Address()));
    if (wanted("list")) figures.update(ListFigures(setup.listPasses));
    if (wanted("physics")) figures.update(PhysicsFigures(setup.craneRounds));
    if (wanted("codec")) figures.update(CodecFigures(setup.codecRuns));
    if (wanted("app")) figures.update(AppFigures(sandbox->Address()));
    if (wanted("crane")) figures.update(CraneSplitFigures(sandbox->Address(), setup.craneSplitRuns));
    if (wanted("capsule")) figures.update(CapsuleFigures(sandbox->Address()));
    // Targets that were not measured become null, so the JSON line has the same keys whichever
    // groups ran.
    for (const Target& target : kTargets) {
        if (!figures.contains(target.key)) figures[target.key] = nullptr;
    }
    PrintTable(figures);
    // Only the targets go into this line. The json type sorts its keys, so their order differs
    // from the table's.
    json line;
    for (const Target& target : kTargets) line[target.key] = figures[target.key];
    fmt::print("{}\n", line.dump());
    return 0;
}

}  // namespace morvelle::bench
