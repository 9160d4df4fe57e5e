/*
 * Measures what a frame of a scrolling list costs the CPU, for a short list and a long one. Each
 * run builds a headless engine of its own, loads the list's template, and turns the wheel by a
 * fixed amount per frame, timing the step and paint that follow. Both lists get the same movement,
 * so a difference between the medians comes from the record count.
 */
#include "bench/list_scroll.h"

#include <fmt/format.h>

#include "bench/samples.h"
#include "bench/ui_frame.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/temp_dir.h"
#include "engine/ui/scroll/list_view.h"
#include "engine/ui/text.h"

namespace morvelle::bench {
namespace {

using namespace engine;

constexpr double kFrame = 1 / 60.0;
/// A quarter notch a frame: 45 units, as a brisk wheel scrolls.
constexpr float kNotches = 0.25f;
/// Frames each way: 4,500 units, which 100 records still cover.
constexpr int kFramesEachWay = 100;
// Indices 0, 10, 20 and so on are headings, so the list mixes two kinds of item.
constexpr int kHeadingEvery = 10;

void SetText(ListItem& item, std::string_view name, std::string text) {
    item.node().Find(name)->Get<Text>()->text = std::move(text);
}

// Index 20 gives the heading of page 3. Index 7 gives a record with the value +9, from 259 - 250,
// and index 15 one with -195, from 55 - 250. The texts follow from the index alone, so a row that
// comes back into view reads the same.
ListItem* Provide(ListView& list, int index) {
    if (index % kHeadingEvery == 0) {
        ListItem& heading = list.NewItem("Heading");
        SetText(heading, "title", fmt::format("第 {} 页", index / kHeadingEvery + 1));
        return &heading;
    }
    ListItem& row = list.NewItem("Record");
    SetText(row, "title", fmt::format("抓中娃娃 No.{}", index));
    SetText(row, "time", fmt::format("2024-05-{:02} 12:{:02}", index % 28 + 1, index % 60));
    SetText(row, "value", fmt::format("{:+}", (index * 37) % 500 - 250));
    return &row;
}

/// The frames of one list, scrolled down and back `passes` times.
Samples Scroll(int count, int passes, const std::string& packageDir, const std::string& templateDir) {
    // Must outlive the engine that is given its path, hence the order.
    const TempDir dataDir;
    Engine engine({.packageDir = packageDir, .dataDir = dataDir.Path(), .headless = true});
    Resources().folders.push_back(templateDir);
    Node& canvas = Template::LoadFile(Resources(), "BenchList.xml")->Instantiate(engine.Scene());
    ListView& list = *canvas.Find("list")->Get<ListView>();
    list.Init(count, {&list, Provide});
    // Left untimed, so that the first build of the list does not count as a scrolling frame.
    StepAndPaint(engine, kFrame);
    Samples frames;
    for (int pass = 0; pass < passes; ++pass) {
        for (const float way : {-kNotches, kNotches}) {
            for (int frame = 0; frame < kFramesEachWay; ++frame) {
                // The wheel is turned outside the timed part; only the frame that answers it is
                // measured.
                list.OnWheel({0, way});
                frames.Add(Time([&] { StepAndPaint(engine, kFrame); }));
            }
        }
    }
    return frames;
}

}  // namespace

ListScrollCost MeasureListScroll(int passes, const std::string& packageDir, const std::string& templateDir) {
    // Taken in turns, so that a busy spell of the machine falls on both.
    Samples few, many;
    for (int round = 0; round < 3; ++round) {
        few = Scroll(100, passes, packageDir, templateDir);
        many = Scroll(10'000, passes, packageDir, templateDir);
    }
    return {few.Median(), many.Median()};
}

}  // namespace morvelle::bench
