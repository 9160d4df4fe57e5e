/*
 * Keeps players, balances, dolls, mails and the clock, and carries out the changes that endpoints
 * have in common. Rows live in the database, while fixed rules and stock come from the catalogue.
 * Coins and diamonds move through Book, which writes the ledger beside the balance. Several
 * methods make more than one write and open no transaction themselves, so the caller must wrap
 * them in one.
 */
#include "sandbox/world.h"

#include <fmt/core.h>

#include <chrono>

#include "engine/core/files.h"
#include "sandbox/schema.h"

namespace morvelle::sandbox {
namespace {

constexpr int kDaysValid = 30;  // Of a coupon or a mail.

}  // namespace

// The catalogue reads the member through this->origin, as the parameter of the same name has been
// moved from by then. The origin must stay declared before the catalogue.
World::World(const std::string& databasePath, std::string origin)
    : origin(std::move(origin)),
      catalogue(Catalogue::Load(BesideProgram("sandbox") + "/catalogue.json", this->origin)),
      db(databasePath, kSchema) {}

std::int64_t World::Now() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + clockOffset_;
}

void World::SetNow(DateTime now) {
    // Now() already contains the old offset, so the difference is added, not assigned. With an
    // offset of 4000 and Now() at 6000, setting 2000 brings the offset back to 0.
    clockOffset_ += now.unixMilliseconds - Now();
}

// Counts the local date, not elapsed hours, from 1 January 1970 as day 0. Neighbouring dates thus
// differ by exactly 1, also when the clocks change, which Player::Streak relies on.
int World::Today() const {
    using namespace std::chrono;
    const DateTime::Local local = DateTime{Now()}.ToLocal();
    return static_cast<int>(sys_days(year(local.year) / local.month / local.day).time_since_epoch().count());
}

size_t World::Roll(size_t count) {
    // Must come first: with a count of 0, `count - 1` would wrap round to the largest size_t.
    Require(count > 0, Code::SoldOut, "nothing to draw from");
    return std::uniform_int_distribution<size_t>(0, count - 1)(dice_);
}

std::string World::NewSecret() {
    std::random_device entropy;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

Player World::AddPlayer(const RegisterRequest& profile, std::string_view account) {
    // The first player gets id 10001, and later ones follow the highest id in the table.
    const PlayerId id = db.Insert(
        "INSERT INTO players (id, password, name, headImg, sex, account) "
        "SELECT coalesce(max(id), 10000) + 1, ?, ?, ?, ?, ? FROM players",
        {NewSecret(), profile.userName, profile.headImg, profile.sex, account});
    Give(id, Reason::Welcome,
         {{ItemCoins, catalogue.rules.startGold}, {ItemPoints, catalogue.rules.startHeart}});
    Book(id, Reason::DiamondsIssued, catalogue.rules.startDiamond);
    for (const Letter& letter : catalogue.welcomeMails) Post(id, letter, Now());
    // Read back from the database, since the gifts above changed the balances after the insert.
    return FindPlayer(id);
}

Player World::FindPlayer(PlayerId id) {
    return ById(db.Select<Player>("SELECT * FROM players WHERE id = ?", {id}), id);
}

// The token must belong to this very player. Overdue changes are made only once that is settled.
void World::Admit(const SessionRequest& request) {
    Require(db.Number("SELECT 1 FROM tokens WHERE token = ? AND player = ?", {request.token, request.userId}),
            Code::WrongToken, "wrong token");
    CatchUp(request.userId);
}

// Nothing runs on a timer: dolls stored too long are turned into coins, and shipments marked as
// sent, when their player next calls.
void World::CatchUp(PlayerId player) {
    const std::int64_t oldest = DateTime{Now()}.PlusDays(-catalogue.AutoExchangeDays()).unixMilliseconds;
    for (const int id : db.Numbers("SELECT id FROM catches WHERE player = ? AND status = ? AND at < ?",
                                   {player, kStored, oldest}))
        ExchangeDoll(player, id, kExpired);
    db.Run(
        "UPDATE catches SET status = ? WHERE status = ? AND shipment IN "
        "(SELECT id FROM shipments WHERE player = ? AND at <= ?)",
        {kShipped, kAwaitingShipment, player, Now() - catalogue.rules.secondsUntilShipped * 1000});
}

// The number of the reason picks the balance: 2 moves coins, 102 moves diamonds. With 30 coins, a
// delta of -50 gives -20 and is refused before anything is written.
int World::Book(PlayerId player, Reason reason, int delta) {
    const int type = static_cast<int>(reason);
    const bool diamonds = type >= kFirstDiamondReason;
    Player balances = FindPlayer(player);
    int& balance = diamonds ? balances.diamond : balances.gold;
    balance += delta;
    Require(balance >= 0, diamonds ? Code::TooFewDiamonds : Code::TooFewCoins, "the balance is too low");
    // A move of nothing leaves no line in the ledger.
    if (delta == 0) return balance;
    db.Run("UPDATE players SET gold = ?, diamond = ? WHERE id = ?",
           {balances.gold, balances.diamond, player});
    db.Run("INSERT INTO ledger (player, at, type, delta, remain) VALUES (?, ?, ?, ?, ?)",
           {player, Now(), type, delta, balance});
    return balance;
}

void World::Give(PlayerId player, Reason coinReason, const std::vector<Reward>& rewards) {
    const std::int64_t until = DateTime{Now()}.PlusDays(kDaysValid).unixMilliseconds;
    for (const auto& [item, count] : rewards) {
        if (item == ItemCoins) Book(player, coinReason, count);
        if (item == ItemPoints) db.Run("UPDATE players SET heart = heart + ? WHERE id = ?", {count, player});
        // The test of the item sits in the loop condition, so other rewards run it zero times.
        // Three stamps make three coupons, each spent on its own.
        for (int i = 0; item == ItemFreeShippingStamp && i < count; ++i)
            db.Run("INSERT INTO coupons (player, at, until) VALUES (?, ?, ?)", {player, Now(), until});
    }
}

// The validity runs from the arrival, not from the present time.
void World::Post(PlayerId player, const Letter& letter, std::int64_t arrival) {
    db.Run("INSERT INTO mails (player, at, until, type, title, content, prize) VALUES (?, ?, ?, ?, ?, ?, ?)",
           {player, arrival, DateTime{arrival}.PlusDays(kDaysValid).unixMilliseconds, letter.type,
            letter.title, letter.content, letter.prize});
}

// Name, image and exchange value are copied into the row, and ExchangeDoll later pays the value
// kept there.
int World::AddCatch(PlayerId player, const DollItem& doll, int machine, CatchState state) {
    return db.Insert(
        "INSERT INTO catches (player, at, machine, dollId, name, image, canExchangeGold, status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {player, Now(), machine, doll.id, doll.name, doll.image, doll.canExchangeGold, state});
}

void World::ExchangeDoll(PlayerId player, int catchId, CatchState outcome) {
    // The conditions check and change in one step: a doll of another player, or one that has
    // already left storage, matches no row, so it cannot be paid for twice.
    Require(db.Run("UPDATE catches SET status = ? WHERE id = ? AND player = ? AND status = ?",
                   {outcome, catchId, player, kStored}),
            Code::NotFound, "that doll is not in storage");
    Book(player, outcome == kExpired ? Reason::DollExpired : Reason::DollExchanged,
         db.Number("SELECT canExchangeGold FROM catches WHERE id = ?", {catchId}));
}

DollItem World::Machine(int id) {
    DollItem machine = ById(catalogue.machines, id);
    // The range relies on the order of CatchState: it takes in the states from stored to expired
    // and leaves out kMissed and kNotGranted. With 10 in the catalogue and 3 won, 7 remain.
    const int won = db.Number("SELECT count(*) FROM catches WHERE machine = ? AND status BETWEEN ? AND ?",
                              {id, kStored, kExpired});
    machine.remain = std::max(0, machine.remain - won);
    return machine;
}

}  // namespace morvelle::sandbox
