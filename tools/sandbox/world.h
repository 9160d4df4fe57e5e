#pragma once

#include <random>

#include "sandbox/catalogue.h"
#include "sandbox/database.h"
#include "sandbox/refusal.h"

namespace morvelle::sandbox {

using PlayerId = std::int64_t;

/// Why a balance moved, as the ledger numbers it. From 101 on the balance is the diamonds.
enum class Reason {
    Play = 1,
    CheckIn = 2,
    Inviting = 3,
    DollExchanged = 5,
    DollExpired = 6,
    PointsExchanged = 7,
    DailyShare = 8,
    Invited = 9,
    CoinsBought = 10,
    Welcome = 11,
    CoinsForDiamonds = 12,
    Mail = 13,
    DiamondsBought = 101,
    SureCatchPlay = 102,
    DiamondsForCoins = 103,
    DiamondsIssued = 104,
    Capsule = 105,
    DiamondsSpent = 106,
};
inline constexpr int kFirstDiamondReason = 101;

/// The states of a catch.
enum CatchState { kMissed, kStored, kAwaitingShipment, kShipped, kExchanged, kExpired, kNotGranted };

struct Player {
    PlayerId id = 0;
    std::string password, name, headImg, phone, addresses;
    std::string account;  ///< The external account, empty for a guest.
    int sex = 0, gold = 0, heart = 0, diamond = 0, inviter = 0;
    int sharedDay = 0, checkInDay = 0, checkInSeq = 0, checkInTotal = 0;
    RECORD(Player, id, password, name, headImg, phone, addresses, account, sex, gold, heart, diamond, inviter,
           sharedDay, checkInDay, checkInSeq, checkInTotal)

    /// Consecutive check-in days, which a missed day ends.
    int Streak(int today) const { return checkInDay >= today - 1 ? checkInSeq : 0; }
};

/// The service's state, and the moves that several endpoints share. For one thread at a time.
class World {
public:
    World(const std::string& databasePath, std::string origin);

    /// Unix milliseconds.
    std::int64_t Now() const;
    void SetNow(DateTime now);
    int Today() const;
    /// From 0 to `count` - 1.
    size_t Roll(size_t count);
    static std::string NewSecret();

    /// `account` is the external one, or empty for a guest.
    Player AddPlayer(const RegisterRequest& profile, std::string_view account);
    Player FindPlayer(PlayerId id);
    /// Refuses a wrong token, and does for the player what has fallen due since the last call.
    void Admit(const SessionRequest& request);

    /// Moves the balance that `reason` belongs to and gives the new one. Refuses an overdraft.
    int Book(PlayerId player, Reason reason, int delta);
    void Give(PlayerId player, Reason coinReason, const std::vector<Reward>& rewards);
    void Post(PlayerId player, const Letter& letter, std::int64_t arrival);
    /// Records a catch of `doll` made at `machine` (0 for a gift) and gives its id.
    int AddCatch(PlayerId player, const DollItem& doll, int machine, CatchState state);
    void ExchangeDoll(PlayerId player, int catchId, CatchState outcome);

    /// The catalogue's machine with its present stock.
    DollItem Machine(int id);

    const std::string origin;
    const Catalogue catalogue;
    Database db;
    std::optional<bool> forcedVerdict;

private:
    void CatchUp(PlayerId player);

    std::int64_t clockOffset_ = 0;
    std::mt19937 dice_{std::random_device{}()};
};

}  // namespace morvelle::sandbox
