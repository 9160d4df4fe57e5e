/*
 * Plays one round of the crane without a window and reports how it went. PlayRound builds an
 * engine, a crane and a heap of dolls, lets the heap settle, picks an aim and then steers the
 * crane there step by step. Watch looks at the dolls after each step, and a message from the crane
 * ends the round. The order matters: the seed comes before anything that draws random numbers, and
 * the starting heights are taken only once the heap has settled.
 */
#include "bench/rounds.h"

#include <glm/vector_relational.hpp>

#include "engine/assets/asset_source.h"
#include "engine/core/message_bus.h"
#include "engine/core/random.h"
#include "engine/core/temp_dir.h"
#include "frame/game_manager.h"
#include "play/crane/claw_crane.h"
#include "play/loading/doll_heap.h"

namespace morvelle::bench {
namespace {

constexpr double kStep = Clock::kFixedDelta;
/// Long enough for a heap to come to rest when its spots lie where dolls settle.
constexpr double kSettleSeconds = 3;
// A round with no result after this much simulated time is given up, and `finished` stays false.
constexpr double kMostRoundSeconds = 40;
constexpr float kVisibleLift = 0.5f;
/// Where the crane stands, and its pit's inside as the walls bound it.
constexpr float kCraneX = 1000;

/// An upright block of space.
struct Region {
    Vec3 min, max;
    bool Contains(Vec3 p) const {
        return glm::all(glm::greaterThanEqual(p, min) && glm::lessThanEqual(p, max));
    }
};
constexpr float kMargin = 0.3f;
// With the margin the pit spans x 999.7 to 1009.3 and z -8.3 to 0.3, so a doll pressed slightly
// into a wall still counts as inside.
constexpr Region kPit{{kCraneX - kMargin, -1, -8 - kMargin}, {kCraneX + 9 + kMargin, 40, kMargin}};
/// Down the chute, whatever falls out of the pit is won.
constexpr Region kChute{{kCraneX - kMargin, -40, -3 - kMargin}, {kCraneX + 3 + kMargin, 40, kMargin}};

/// Follows every doll through the round: how high it rose and whether it got out of the pit.
class Watch {
public:
    explicit Watch(const std::vector<Node*>& dolls) {
        for (Node* doll : dolls) dolls_.push_back({doll, doll->Position(), doll->Position().y, false});
    }

    // Without this second reading, heights would be compared with where the dolls were placed
    // rather than where they came to rest.
    void MarkStart() {
        for (auto& doll : dolls_) {
            if (doll.node) doll.startHeight = doll.node->Position().y;
        }
    }

    void Look(RoundResult& result) {
        for (auto& doll : dolls_) {
            if (!doll.node) continue;
            doll.last = doll.node->Position();
            result.lifted |= doll.last.y > doll.startHeight + kVisibleLift;
            // A doll below the pit's floor at x 1002, z -1 is in the chute and not counted; at x
            // 1005 it has escaped. The flag counts each doll once, even if it comes back.
            if (!doll.escaped && !kPit.Contains(doll.last) && !kChute.Contains(doll.last)) {
                doll.escaped = true;
                ++result.escaped;
            }
        }
    }

private:
    struct Doll {
        Handle<Node> node;
        Vec3 last;
        float startHeight;
        bool escaped;
    };
    std::vector<Doll> dolls_;
};

// Aims are on the floor plane: the second coordinate is the world's z. Only dolls within the
// trolley's bounds are candidates, and with none there the aim is the right front corner.
Vec2 PickAim(const std::vector<Node*>& dolls, const ClawCrane& crane, bool overChute) {
    if (overChute) return {kCraneX + 1.5f, -1.5f};
    std::vector<Vec2> reachable;
    for (const Node* doll : dolls) {
        const Vec3 at = doll->Position();
        if (at.x >= crane.leftBound->Position().x && at.x <= crane.rightBound->Position().x &&
            at.z <= crane.backBound->Position().z && at.z >= crane.frontBound->Position().z)
            reachable.push_back({at.x, at.z});
    }
    if (reachable.empty()) return {crane.rightBound->Position().x, crane.frontBound->Position().z};
    return reachable[Random().Int(0, std::ssize(reachable))];
}

/// The action that brings the trolley over the aim, as a player holds the buttons one axis at a time.
int Steer(const ClawCrane& crane, Vec2 aim) {
    // One step's travel. With a narrower band the trolley could jump over the aim and back for
    // ever, and Go would not be given.
    const float tolerance = crane.moveSpeed * Clock::kFixedDelta;
    const Vec3 at = crane.crane->Position();
    if (at.x > aim.x + tolerance) return kLeft;
    if (at.x < aim.x - tolerance) return kRight;
    if (at.z < aim.y - tolerance) return kBack;
    if (at.z > aim.y + tolerance) return kFront;
    return kGo;
}

}  // namespace

RoundResult PlayRound(const RoundSetup& setup, const std::string& packageDir) {
    // Declared before the engine, so that the directory is destroyed after it.
    const TempDir dataDir;
    Engine engine({.packageDir = packageDir, .dataDir = dataDir.Path(), .headless = true});
    Random().Seed(setup.seed);
    GameManager::Instance()->floorLooseRate = setup.floorLooseRate;

    const Handle<ClawCrane> crane =
        Template::Load(Resources(), "Crane/ClawCrane")->Instantiate(engine.Scene()).Get<ClawCrane>();
    const std::vector<TemplatePtr> models{Template::LoadFile(Resources(), "dolls/Body.xml")};
    const std::vector<Node*> dolls = PlaceDolls(engine.Scene().AddChild("dolls"), models);
    Watch watch(dolls);
    RoundResult result{.dolls = static_cast<int>(dolls.size())};
    bool done = false;
    Messages().Listen("FinishCatchMessage", {&engine.Scene(), [&](const Message& message) {
                                                 done = true;
                                                 result.success = *message.DataAs<bool>();
                                             }});

    // Both phases share this loop. The crane's message sets `done`, which ends the loop after the
    // step in which it arrived.
    const auto run = [&](double seconds, auto&& eachStep) {
        for (double time = 0; time < seconds && !done; time += kStep) {
            eachStep();
            if (setup.step) {
                setup.step(engine, kStep);
            } else {
                engine.Step(kStep);
            }
            watch.Look(result);
        }
    };
    run(kSettleSeconds, [] {});
    watch.MarkStart();
    const Vec2 aim = PickAim(dolls, *crane, setup.overChute);
    crane->StartControl(setup.canCatch, setup.checkMoreThanOne);
    bool gone = false;
    run(kMostRoundSeconds, [&] {
        // Go is given for a single step and no action follows it. That step is already counted, so
        // a result posted during it gives `steps` 1.
        crane->actionId = gone ? kNoAction : Steer(*crane, aim);
        gone |= crane->actionId == kGo;
        result.steps += gone;
    });
    result.finished = done;
    return result;
}

}  // namespace morvelle::bench
