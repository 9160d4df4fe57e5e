/*
 * Runs plays on cranes and capsule machines. A crane play takes two calls: OnDoConsumeGold takes
 * the price, decides whether a catch is granted and stores the play, then OnDoCatch reports its
 * outcome once under the same catchId. Capsules are drawn and stored within OnGacha. The catches
 * table links these steps: Verdict reads earlier grants from it, OnDoCatch checks a reported catch
 * against it, and OnGetDollUsers lists winners from it.
 */
#include "server/records/play.h"
#include "sandbox/endpoints/endpoints.h"

namespace morvelle::sandbox {
namespace {

/// A newcomer's first play is granted, and so is the play after a run of refusals.
bool Verdict(World& world, PlayerId player, const DollItem& machine) {
    // A forced verdict overrides every rule below, even for a sure-catch machine.
    if (world.forcedVerdict) return *world.forcedVerdict;
    if (machine.machineType == SureCatchMachine) return true;
    const Rules& rules = world.catalogue.rules;
    const std::vector<int> latest = world.db.Numbers(
        "SELECT granted FROM catches WHERE player = ? AND granted NOT NULL ORDER BY id DESC LIMIT ?",
        {player, rules.mostRefusalsInARow});
    // Without a grant among the latest verdicts the play is granted and nothing is rolled; an
    // empty list counts as such. With mostRefusalsInARow at 3, the latest verdicts 0, 0, 1 lead to
    // a roll, and one more refusal makes them 0, 0, 0 and the next play a sure grant. A
    // grantPercent of 30 grants on rolls below 30.
    return std::ranges::count(latest, 1) == 0 || static_cast<int>(world.Roll(100)) < rules.grantPercent;
}

void OnEnterDollMachine(World& world, const EnterDollMachineRequest& request,
                        EnterDollMachineResponse& response) {
    response.remain = world.Machine(request.dollId).remain;
}

void OnDoConsumeGold(World& world, const DoConsumeGoldRequest& request, DoConsumeGoldResponse& response) {
    const DollItem machine = world.Machine(request.dollId);
    const bool sure = machine.machineType == SureCatchMachine;
    Require(sure || machine.machineType == CoinMachine, Code::Invalid, "not a crane");
    Require(machine.remain > 0, Code::SoldOut, "sold out");
    // The client names the currency and the price, and both must match the machine's present ones,
    // so an outdated price is refused and not charged.
    Require(request.type == (sure ? kPayWithDiamonds : kPayWithCoins) &&
                request.num == (sure ? machine.needDiamond : machine.needCoins),
            Code::Invalid, "not the price of a play");
    // Here `remain` is the player's balance after the booking; in OnDoCatch the field of that name
    // is the machine's stock.
    response.remain = world.Book(request.userId, sure ? Reason::SureCatchPlay : Reason::Play, -request.num);
    response.canCatch = Verdict(world, request.userId, machine);
    response.proPoolDistId = machine.id;
    response.catchId = world.AddCatch(request.userId, machine, machine.id, kMissed);
    // The play is stored as missed until it is reported. `granted` is kept so that OnDoCatch can
    // check the report and Verdict can count refusals later.
    world.db.Run("UPDATE catches SET granted = ?, reported = 0 WHERE id = ?",
                 {response.canCatch, response.catchId});
}

void OnDoCatch(World& world, const DoCatchRequest& request, DoCatchResponse& response) {
    const bool caught = request.status == CatchStatusCaught;
    Require(caught || request.status == CatchStatusMissed || request.status == CatchStatusCaughtNotGranted,
            Code::Invalid, "no such outcome");
    // Player, machine and play must all match, and the test of `reported` sits in the same
    // statement that sets it, so a second report changes no row and fails.
    Require(world.db.Run("UPDATE catches SET reported = 1, status = ? WHERE id = ? AND player = ? AND "
                         "machine = ? AND NOT reported",
                         {request.status, request.catchId, request.userId, request.dollId}),
            Code::AlreadyDone, "no such play awaits its report");
    if (caught) {
        Require(world.db.Number("SELECT granted FROM catches WHERE id = ?", {request.catchId}), Code::Invalid,
                "the play was not granted");
    } else {
        // Both outcomes other than a catch pay these points, including a doll that was caught
        // without a grant.
        world.Give(request.userId, Reason::Play, {{ItemPoints, world.catalogue.rules.heartPerMiss}});
    }
    response.remain = world.Machine(request.dollId).remain;
}

void OnConsumeDiamond(World& world, const ConsumeDiamondRequest& request, ConsumeDiamondResponse& response) {
    // The amount is negated for the booking, so a negative one would add diamonds if it got
    // through.
    Require(request.needNum > 0, Code::Invalid, "nothing to spend");
    response.diamond = world.Book(request.userId, Reason::DiamondsSpent, -request.needNum);
}

void OnGacha(World& world, const GachaRequest& request, GachaResponse& response) {
    const std::vector<int>& prizes = ById(world.catalogue.capsulePools, request.gachaId).prizes;
    const DollItem machine = world.Machine(request.gachaId);
    // A test draw counts as zero paid draws: it needs no stock, costs nothing and is not stored.
    // It must be a single draw, since a test with a count of 3 has 0 paid draws and fails the next
    // check. Three paid draws at 30 diamonds book -90.
    const int paidDraws = request.test ? 0 : request.count;
    Require(request.count == 1 || paidDraws == 3 || paidDraws == 10, Code::Invalid, "draw one, three or ten");
    Require(machine.remain >= paidDraws, Code::SoldOut, "sold out");
    response.diamond = world.Book(request.userId, Reason::Capsule, -paidDraws * machine.needDiamond);
    for (int i = 0; i < request.count; ++i) {
        // Each draw picks from the full list, so one request can give the same doll twice.
        const DollItem& doll = ById(world.catalogue.machines, prizes[world.Roll(prizes.size())]);
        // The catch names the doll won and the machine it came from, which differ here; a crane
        // play passes one machine for both.
        if (!request.test) world.AddCatch(request.userId, doll, machine.id, kStored);
        response.list.push_back({doll.name, doll.image, doll.detailImage});
    }
}

/// The n-th doll that a machine can give, going round.
const DollItem& PrizeOf(const Catalogue& catalogue, const DollItem& machine, size_t n) {
    if (machine.machineType != CapsuleMachine) return machine;
    const std::vector<int>& prizes = ById(catalogue.capsulePools, machine.id).prizes;
    // With three prizes, n = 4 gives index 1. An empty pool falls back to the machine itself,
    // which also avoids a remainder by zero.
    return prizes.empty() ? machine : ById(catalogue.machines, prizes[n % prizes.size()]);
}

/// Past winners, so that a machine does not look deserted on a server with one player.
void AppendRegulars(World& world, const DollItem& machine, std::vector<GetDollUsersItem>& winners) {
    constexpr size_t kListed = 4;
    constexpr double kSecondsApart = 9'437;
    const std::vector<Regular>& regulars = world.catalogue.regulars;
    DateTime date = DateTime{world.Now()}.LocalMidnight();
    // The real winners come newest first, so the last is the oldest. Starting no later than that
    // keeps the whole list in falling order of date.
    if (!winners.empty()) date = std::min(date, winners.back().date);
    for (size_t i = 0; i < std::min(kListed, regulars.size()); ++i) {
        // The machine's id shifts the start, so machines differ in whom they show: with five
        // regulars, machine 7 lists indexes 2, 3, 4, 0. With no regulars the loop does not run,
        // and the remainder is never taken.
        const Regular& regular = regulars[(machine.id + i) % regulars.size()];
        const DollItem& doll = PrizeOf(world.catalogue, machine, i);
        date = date.PlusSeconds(-kSecondsApart);
        winners.push_back({.date = date,
                           .name = regular.name,
                           .headimg = regular.headImg,
                           .sex = 2,
                           .dollId = std::to_string(doll.id),
                           .dollName = doll.name,
                           .image = doll.image});
    }
}

void OnGetDollUsers(World& world, const GetDollUsersRequest& request, GetDollUsersResponse& response) {
    auto winners = world.db.Select<GetDollUsersItem>(
        "SELECT c.id, iso(at) AS date, p.name, headImg AS headimg, sex, dollId, c.name AS dollName, image "
        "FROM catches c JOIN players p ON p.id = player "
        "WHERE machine = ? AND status BETWEEN ? AND ? ORDER BY c.id DESC LIMIT ?",
        {request.dollId, kStored, kExpired, request.num});
    AppendRegulars(world, world.Machine(request.dollId), winners);
    // Regulars stand behind the real winners, so this cut leaves them only the places that real
    // winners did not fill.
    response.list = PageOf(std::move(winners), 0, request.num);
}

void OnExchangeDoll(World& world, const ExchangeDollRequest& request, ExchangeDollResponse& response) {
    world.ExchangeDoll(request.userId, request.catchId, kExchanged);
    response.gold = world.FindPlayer(request.userId).gold;
}

}  // namespace

void AddPlayEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnEnterDollMachine, OnDoConsumeGold, OnDoCatch, OnConsumeDiamond, OnGacha, OnGetDollUsers,
                  OnExchangeDoll);
}

}  // namespace morvelle::sandbox
