/*
 * Parses the command line and starts one of the program's measurements. The `rounds` command is
 * carried out here: it plays seeded crane rounds with the catch granted and then refused, tallies
 * each kind, and prints a table followed by one JSON line. The `speed` command is handed on, as
 * are two hidden commands that this program uses when it starts itself as a child. An exception
 * from any of them ends in the handler around `main`, which turns it into a message and a failing
 * exit code.
 */
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <iostream>

#include "bench/app_session.h"
#include "bench/first_frame.h"
#include "bench/rounds.h"
#include "bench/speed.h"
#include "engine/core/files.h"

namespace {

using morvelle::bench::RoundResult;
using morvelle::bench::RoundSetup;

// Sums over the rounds of one verdict. The counts may overlap, since one round can be both lifted
// and won.
struct Tally {
    int rounds = 0, wins = 0, lifted = 0, escaped = 0, unfinished = 0;
    double steps = 0;

    // The flags add as 0 or 1. `unfinished` counts the opposite of the flag that the result
    // carries.
    void Add(const RoundResult& result) {
        ++rounds;
        wins += result.success;
        lifted += result.lifted;
        escaped += result.escaped;
        unfinished += !result.finished;
        steps += result.steps;
    }
    // Gives 0 when no round was played, instead of dividing by zero.
    double Share(int count) const { return rounds ? static_cast<double>(count) / rounds : 0; }
};

// Takes the setup by value, as its seed is rewritten for each round: a first seed of 7 and a count
// of 3 play seeds 7, 8 and 9. Any one round can thus be replayed alone by passing its seed with a
// count of 1.
Tally PlayRounds(int count, RoundSetup setup, const std::string& package) {
    Tally tally;
    const std::uint64_t firstSeed = setup.seed;
    for (int round = 0; round < count; ++round) {
        setup.seed = firstSeed + round;
        tally.Add(morvelle::bench::PlayRound(setup, package));
    }
    return tally;
}

void PrintRow(std::string_view kind, const Tally& tally) {
    // The last column is the mean number of steps per round; the floor of 1 keeps an empty tally
    // from dividing by zero. The widths must match those of the header row in `Rounds`.
    fmt::print("{:<10} {:>6} {:>6} {:>7} {:>7} {:>10} {:>10.0f}\n", kind, tally.rounds, tally.wins,
               tally.lifted, tally.escaped, tally.unfinished, tally.steps / std::max(tally.rounds, 1));
}

/// Plays seeded, aimed rounds of both verdicts and prints their shares, the JSON line last.
int Rounds(int count, float floorLooseRate, bool twoDollRule, std::uint64_t seed) {
    const std::string package = engine::BesideProgram("package");
    const RoundSetup granted{
        .seed = seed, .canCatch = true, .checkMoreThanOne = twoDollRule, .floorLooseRate = floorLooseRate};
    // Differs from the granted setup in the verdict alone and starts from the same seed, so both
    // rows cover the same seeds.
    RoundSetup refused = granted;
    refused.canCatch = false;
    const Tally grants = PlayRounds(count, granted, package);
    const Tally refusals = PlayRounds(count, refused, package);

    fmt::print("floorLooseRate {}, two-doll rule {}\n", floorLooseRate, twoDollRule ? "on" : "off");
    fmt::print("{:<10} {:>6} {:>6} {:>7} {:>7} {:>10} {:>10}\n", "verdict", "rounds", "wins", "lifted",
               "escaped", "unfinished", "steps");
    PrintRow("granted", grants);
    PrintRow("refused", refusals);
    // Doubled braces print as single ones. The shares go from 0 to 1, while `escaped` is a plain
    // count over both verdicts, so its highest value is twice `count`.
    fmt::print(R"({{"granted_win": {:.3f}, "refused_win": {:.3f}, "refused_lifted": {:.3f}, "escaped": {}}})"
               "\n",
               grants.Share(grants.wins), refusals.Share(refusals.wins), refusals.Share(refusals.lifted),
               grants.escaped + refusals.escaped);
    return 0;
}

}  // namespace

// The handler belongs to the whole function, so it also catches what the setup of the options
// throws.
int main(int argc, char** argv) try {
    CLI::App command("Measures the app where it must be fast or fair", "morvelle-bench");
    // Exactly one command must be given. The dispatch at the end relies on it: when no other
    // command was parsed, it was `rounds`.
    command.require_subcommand(1);
    int count = 200;
    float floorLooseRate = 0.15f;  // As the sandbox configures it.
    bool twoDollRule = false;
    std::uint64_t seed = 1;
    CLI::App* rounds = command.add_subcommand("rounds", "Plays seeded, aimed crane rounds of both verdicts");
    rounds->add_option("--count", count, "Rounds of each verdict")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    rounds->add_option("--loose", floorLooseRate, "The share of refused grips loosened at once")
        ->check(CLI::Range(0.f, 1.f))
        ->capture_default_str();
    rounds->add_flag("--two-doll-rule", twoDollRule, "Drop the prize when the claw holds two dolls");
    rounds->add_option("--seed", seed, "The first round's seed")->capture_default_str();

    // Its members serve both as the defaults shown in the help and as the place the parsed values
    // land.
    morvelle::bench::SpeedSetup speedSetup;
    CLI::App* speed = command.add_subcommand("speed", "Times the app against bare libraries, and its memory");
    speed->add_option("--start-runs", speedSetup.startRuns, "Spawns of each kind to first frame")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    speed->add_option("--crane-rounds", speedSetup.craneRounds, "Rounds of alternating steps")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    speed
        ->add_option("--crane-sessions", speedSetup.craneSplitRuns,
                     "Crane screens with the rasteriser's default threads and with two")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    speed->add_option("--only", speedSetup.only, "Takes one group of figures alone")
        ->check(CLI::IsMember({"start", "list", "physics", "codec", "app", "crane", "capsule"}));

    // The children that the speed command measures; not for use by hand.
    std::string starter, session, server;
    // An empty group name hides a command from the help while it still parses.
    CLI::App* firstFrame = command.add_subcommand("first-frame")->group("");
    firstFrame->add_option("starter", starter)->required()->check(CLI::IsMember({"bare", "app"}));
    // Optional here, since the bare starter talks to no server, but required for a session below.
    // Both commands can fill one variable because only one of them is ever parsed.
    firstFrame->add_option("--server", server);
    CLI::App* appSession = command.add_subcommand("app-session")->group("");
    appSession->add_option("kind", session)
        ->required()
        ->check(CLI::IsMember({"lobby-cpu", "drawn", "crane", "capsule"}));
    appSession->add_option("--server", server)->required();
    // Returns from `main` at once on a parse error or a request for help, so the code below sees
    // checked values only.
    CLI11_PARSE(command, argc, argv);

    using namespace morvelle::bench;
    // A command converts to true when it was given on the command line.
    if (*speed) return Speed(speedSetup);
    if (*firstFrame) return DrawFirstFrame(starter == "app" ? Starter::App : Starter::Bare, server);
    // `IsMember` has already refused other words, so the last branch stands for `lobby-cpu` alone.
    if (*appSession)
        return RunAppSession(session == "drawn"     ? SessionKind::Drawn
                             : session == "crane"   ? SessionKind::Crane
                             : session == "capsule" ? SessionKind::Capsule
                                                    : SessionKind::LobbyCpu,
                             server);
    return Rounds(count, floorLooseRate, twoDollRule, seed);
} catch (const std::exception& error) {
    // Goes to standard error, as a parent reads a child's standard output for its figures. The
    // exit code of 1 is what tells that parent of the failure.
    std::cerr << "morvelle-bench: " << error.what() << '\n';
    return 1;
}
