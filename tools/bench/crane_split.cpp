#include "bench/crane_split.h"

#include <stdlib.h>

#include "bench/child_process.h"
#include "bench/samples.h"

namespace morvelle::bench {
namespace {

using nlohmann::json;

/// The threads that the rasteriser is held to when a child is started with it.
constexpr int kFewThreads = 2;

/// A crane session in a child whose rasteriser has that many threads, or its default when 0.
json CraneSession(const std::string& server, int threads) {
    if (threads) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    json figures = json::parse(RunSelf({"app-session", "crane", "--server", server}));
    if (threads) unsetenv("LP_NUM_THREADS");
    return figures;
}

/// The median of a figure over the sessions that have it, or null.
json Median(const std::vector<json>& sessions, const char* key) {
    Samples values;
    for (const json& session : sessions) {
        if (session.contains(key) && session[key].is_number()) values.Add(session[key].get<double>());
    }
    return values.Count() ? json(values.Median()) : json();
}

}  // namespace

json CraneSplitFigures(const std::string& server, int runs) {
    // The ambient setting would stand for the default.
    unsetenv("LP_NUM_THREADS");
    std::vector<json> defaults, few;
    for (int run = 0; run < runs; ++run) {
        defaults.push_back(CraneSession(server, 0));
        few.push_back(CraneSession(server, kFewThreads));
    }
    json figures = {{"crane_idle_cores", Median(defaults, "crane_idle_cores")},
                    {"crane_idle_main_cores", Median(defaults, "crane_idle_main_cores")},
                    {"crane_default_median_ms", Median(defaults, "crane_frame_median_ms")},
                    {"crane_2_threads_median_ms", Median(few, "crane_frame_median_ms")},
                    {"crane_main_thread_ms", Median(defaults, "crane_main_thread_ms")},
                    {"rasteriser_threads", Median(defaults, "rasteriser_threads")}};
    if (defaults.front().contains("missing")) figures["missing"] = defaults.front()["missing"];
    // A frame of n threads takes s + p / n: two medians give the serial part s.
    const json& many = figures["rasteriser_threads"];
    if (many.is_number() && many.get<double>() > kFewThreads &&
        figures["crane_2_threads_median_ms"].is_number() && figures["crane_default_median_ms"].is_number()) {
        const double n = many.get<double>(), atFew = figures["crane_2_threads_median_ms"].get<double>(),
                     atMany = figures["crane_default_median_ms"].get<double>();
        const double spread = (atFew - atMany) / (1.0 / kFewThreads - 1 / n);
        figures["crane_serial_ms"] = atMany - spread / n;
        figures["crane_spread_thread_ms"] = spread;
    }
    return figures;
}

}  // namespace morvelle::bench
