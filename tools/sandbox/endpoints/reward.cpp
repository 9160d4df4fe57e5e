/*
 * Gives rewards for check-ins, shares and invitations, and exchanges points or diamonds for other
 * goods. The claims that are limited in number are recorded on the player's row before anything is
 * given, so a repeated claim fails first. Each handler but the diamond exchange ends in
 * ReportBalances, which must run after the gifts to show their effect.
 */
#include "sandbox/endpoints/endpoints.h"

namespace morvelle::sandbox {
namespace {

// Reads the player anew, because a Player fetched before the gifts still holds the old numbers. It
// serves any response that has `gold` and `heart`.
void ReportBalances(World& world, PlayerId id, auto& response) {
    const Player player = world.FindPlayer(id);
    response.gold = player.gold;
    response.heart = player.heart;
}

std::vector<Reward> Rewards(std::string_view json) {
    return FromJson<std::vector<Reward>>(json);
}

void OnCheckIn(World& world, const CheckInRequest& request, CheckInResponse& response) {
    const Player player = world.FindPlayer(request.userId);
    const int today = world.Today();
    Require(player.checkInDay != today, Code::AlreadyDone, "already checked in today");
    // Counts the days before this one, so it serves as a zero-based index below, and one more is
    // stored.
    const int streak = player.Streak(today);
    world.db.Run(
        "UPDATE players SET checkInDay = ?, checkInSeq = ?, checkInTotal = checkInTotal + 1 WHERE id = ?",
        {today, streak + 1, player.id});
    const auto& week = world.catalogue.checkIn;
    // The rewards go round: with seven entries, a streak of 7 starts again at entry 0. An empty
    // list is skipped, as the remainder would divide by zero, but the check-in still counts.
    if (!week.empty()) world.Give(player.id, Reason::CheckIn, week[streak % week.size()].content);
    ReportBalances(world, player.id, response);
}

void OnDailyShare(World& world, const DailyShareRequest& request, DailyShareResponse& response) {
    // Both uses of ?1 are today's number, so one statement tests and sets the day, and a second
    // share on that day changes no row.
    Require(world.db.Run("UPDATE players SET sharedDay = ?1 WHERE id = ?2 AND sharedDay != ?1",
                         {world.Today(), request.userId}),
            Code::AlreadyDone, "already shared today");
    world.Give(request.userId, Reason::DailyShare, Rewards(world.catalogue.promotion.sharedAward));
    ReportBalances(world, request.userId, response);
}

void OnUseInviteCode(World& world, const UseInviteCodeRequest& request, UseInviteCodeResponse& response) {
    const PromotionItem& promotion = world.catalogue.promotion;
    // An invite code is the inviter's id plus kInviteCodeOffset; text that is no number counts as
    // 0 before the subtraction.
    const Player inviter =
        world.FindPlayer(PlayerId{ParseNumber<int>(request.inviteCode).value_or(0)} - kInviteCodeOffset);
    Require(inviter.id != request.userId, Code::WrongCode, "that is the player's own code");
    // An inviter of 0 means none yet, so a player can use one code in all.
    Require(world.db.Run("UPDATE players SET inviter = ? WHERE id = ? AND inviter = 0",
                         {inviter.id, request.userId}),
            Code::AlreadyDone, "already invited");
    world.Give(request.userId, Reason::Invited, Rewards(promotion.invitedAward));
    // The update above already counts this player, hence `<=`: with a limit of 10, the tenth
    // invitation still pays the inviter and the eleventh does not. A limit that is no number
    // compares false and pays the inviter nothing. The invited player is rewarded in either case.
    if (world.db.Number("SELECT count(*) FROM players WHERE inviter = ?", {inviter.id}) <=
        ParseNumber<int>(promotion.inviteLimit))
        world.Give(inviter.id, Reason::Inviting, Rewards(promotion.inviterAward));
    ReportBalances(world, request.userId, response);
}

void OnUseHeart(World& world, const UseHeartRequest& request, UseHeartResponse& response) {
    const ExchangeDetailItem& entry =
        ById(world.catalogue.heartExchange, request.exchangeId, Code::NoSuchExchange);
    Reward goods;
    if (request.exchangeItem == "item101") goods = {ItemCoins, entry.item101};
    if (request.exchangeItem == "item102") goods = {ItemFreeShippingStamp, entry.item102};
    // Refuses both an item name other than these two and an entry that offers none of the item
    // asked for.
    Require(goods.num > 0, Code::NoSuchExchange, "the entry does not give that");
    Require(world.FindPlayer(request.userId).heart >= entry.num, Code::TooFewPoints, "too few points");
    world.Give(request.userId, Reason::PointsExchanged, {{ItemPoints, -entry.num}, goods});
    ReportBalances(world, request.userId, response);
}

void OnExchangeDiamond(World& world, const ExchangeDiamondRequest& request,
                       ExchangeDiamondResponse& response) {
    const ExchangeDetailItem& entry = ById(world.catalogue.diamondExchange, request.exchangeId);
    // `num` is the price in diamonds and `item101` the coins given; each booking returns the new
    // balance of its own currency.
    response.diamond = world.Book(request.userId, Reason::DiamondsForCoins, -entry.num);
    response.gold = world.Book(request.userId, Reason::CoinsForDiamonds, entry.item101);
}

}  // namespace

void AddRewardEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnCheckIn, OnDailyShare, OnUseInviteCode, OnUseHeart, OnExchangeDiamond);
}

}  // namespace morvelle::sandbox
