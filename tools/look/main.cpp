// Shows the crane machine with a heap of dolls from its three views, as pictures, and times its drawing:
//
//     morvelle-look OUT_FOLDER [--dolls N] [--frames N] [--width PIXELS] [--view frontView|sideView|topView]
//                   [--move NODE_PATH] [--step X Y Z]
//
// The dolls fall onto the spots of a layout and settle under physics first, as in a round.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine;

// PlaceDolls wraps round this list with a literal 6, so the two must change together.
constexpr const char* kDolls[] = {"Bear", "Bunny", "Cat", "Fox", "Panda", "Pig"};
constexpr int kDollLayer = 14;

// Adds a copy of the template to the scene, which owns it; the reference is good while the node
// stays there.
Node& Show(std::string_view path) {
    return Template::Load(Resources(), path)->Instantiate(Engine::Get().Scene());
}

// Puts one doll on each spot, so asking for more dolls than the layout has spots gives one a spot.
// The kinds repeat in order: the seventh doll is a Bear again.
void PlaceDolls(int count) {
    const Node& spots = Template::Load(Resources(), "Placeholders/Placeholders_T0")->Root();
    for (int i = 0; i < std::min(count, spots.ChildCount()); ++i) {
        const Node& spot = spots.Child(i);
        Node& doll = Template::Load(Resources(), fmt::format("Dolls/{}", kDolls[i % 6]))
                         ->Instantiate(Engine::Get().Scene());
        doll.Visit([](Node& node) { node.layer = kDollLayer; });
        doll.SetPosition(spot.Position());
        doll.SetRotation(spot.Rotation());
    }
}

// Steps at a fixed sixtieth of a second without waiting for real time, so the heap settles as fast
// as the machine can compute it.
void Run(double seconds) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) Engine::Get().Step(1 / 60.0);
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Pose(Camera& camera, Node& views, std::string_view view) {
    const Node* pose = views.FindNearest(view);
    // A mistyped --view ends up here, and main prints the message and returns 1.
    if (!pose) throw std::runtime_error(fmt::format("no view called {}", view));
    camera.node().SetPosition(pose->Position());
    camera.node().SetRotation(pose->Rotation());
}

/// Times reading the picture back after moving a node to and fro, and with nothing moved.
void Time(Camera& camera, int frames, std::string_view moved, Vec3 step) {
    Renderer& renderer = Use<Renderer>();
    Node* node = Engine::Get().Scene().Find(moved);
    if (!node) throw std::runtime_error(fmt::format("no node at {}", moved));
    struct Times {
        double median, worst;
    };
    // Draws and reads back `frames` times, sorted to pick from. It needs at least one frame, or
    // there would be nothing to index; main sees to that.
    const auto measure = [&](bool move) {
        std::vector<double> times;
        for (int frame = 0; frame < frames; ++frame) {
            // Frame 0 moves the node back by a step and frame 1 returns it, so it stays within one
            // step of its start however many frames are timed.
            if (move) node->SetPosition(node->Position() + (frame % 2 ? step : -step));
            // Started after the move, so that setting the position is not part of the time.
            const auto start = std::chrono::steady_clock::now();
            renderer.ReadBack(camera.targetTexture);
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        }
        std::ranges::sort(times);
        // With 100 frames these are entries 50 and 98 of the sorted times, so `worst` leaves out
        // the single slowest frame, which a passing hiccup could cause.
        return Times{times[times.size() / 2], times[(times.size() - 1) * 99 / 100]};
    };
    // The still run shows what reading back costs when nothing has moved; the gap between the two
    // is the price of drawing.
    const Times drawn = measure(true), still = measure(false);
    fmt::print(
        "{}x{}: {:.1f} ms a drawn frame, {:.1f} ms at the 99th percentile ({:.1f} ms of it reading back), "
        "{} draw calls, {} pixels drawn again\n",
        camera.targetTexture->Pixels().width, camera.targetTexture->Pixels().height, drawn.median,
        drawn.worst, still.median, camera.Stats().drawCalls, camera.Stats().pixels);
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App app("Draws the crane machine from its three views");
    std::string folder;
    int dolls = 6, frames = 0, width = 540;
    std::string timedView = "frontView", moved = "ClawLook/claw";
    std::vector<float> step{0.05f, 0, 0};
    app.add_option("folder", folder, "Where the pictures go")->required();
    app.add_option("--dolls", dolls, "How many dolls to heap up");
    app.add_option("--frames", frames, "How many frames to time");
    app.add_option("--width", width, "Of the pictures, which are 16 by 9");
    app.add_option("--view", timedView, "The view in which to time the drawing");
    app.add_option("--move", moved, "The node that moves to and fro while the drawing is timed");
    // Exactly three numbers are demanded, which is what lets the code below read step[0] to
    // step[2] unchecked.
    app.add_option("--step", step, "How far it moves each frame, in x, y and z")->expected(3);
    // Returns from main by itself on --help or a bad option, before the engine is made.
    CLI11_PARSE(app, argc, argv);

    // The output folder doubles as the engine's data folder, so whatever the engine stores lands
    // beside the pictures.
    Engine engine(EngineConfig{.packageDir = BesideProgram("package"),
                               .dataDir = folder,
                               .appVersion = "1.0.0",
                               .packageId = "look",
                               .headless = true});
    // Shown before the dolls are placed, so that they have the machine to fall into.
    for (const char* part : {"Crane/Pit", "Crane/Cabinet", "Crane/ClawLook"}) Show(part);
    PlaceDolls(dolls);
    // Four seconds are 240 steps. The pictures come afterwards, so they show the heap once it has
    // had time to settle.
    Run(4);

    Node& views = Show("Crane/Views");
    Camera& camera = *views.Find("camera")->Get<Camera>();
    // Upright pictures: the default width of 540 gives a height of 960. The division is in whole
    // numbers, so a width of 100 gives 177.
    camera.targetTexture = Texture::RenderTarget(width, width * 16 / 9);
    // No frame is stepped between the views, so all three show the same moment.
    for (const char* view : {"frontView", "sideView", "topView"}) {
        Pose(camera, views, view);
        const Picture picture = Use<Renderer>().ReadBack(camera.targetTexture);
        WriteFileAtomically(fmt::format("{}/{}.png", folder, view), picture.EncodePng(false));
    }
    if (frames > 0) {
        // The loop above left the camera at the top view, so it has to be posed again.
        Pose(camera, views, timedView);
        Time(camera, frames, moved, Vec3(step[0], step[1], step[2]));
    }
    return 0;
} catch (const std::exception& error) {
    // Reached for failures in the setup as well as in drawing, after the engine and the other
    // locals of main have been destroyed.
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
