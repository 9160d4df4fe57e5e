/*
 * Carries the calls made around a doll machine as plain records, each with a field table from the
 * wire macros. The answer to `DoConsumeGoldRequest` holds `proPoolDistId` and `catchId`, and
 * `DoCatchRequest` has members of the same names and types to report the outcome with. Each
 * response is declared before its request, because the request's macro names it as `Response`.
 */
#pragma once

#include "server/records/wire.h"

// One play: enter the machine, pay, then report the outcome exactly once.
namespace morvelle {

/// Values of `DoConsumeGoldRequest::type`.
inline constexpr int kPayWithCoins = 0;
// `type` starts at 0, so a request that leaves it unset pays with coins.
inline constexpr int kPayWithDiamonds = 1;

/// Values of `DoCatchRequest::status`.
inline constexpr int CatchStatusMissed = 0;
// `status` starts at 0, so an outcome left unset is reported as a miss.
inline constexpr int CatchStatusCaught = 1;
inline constexpr int CatchStatusCaughtNotGranted = 6;

struct GachaItem {
    std::string name;
    std::string image;
    std::string detailImage;
    RECORD(GachaItem, name, image, detailImage)
};

/// A recent winner.
struct GetDollUsersItem {
    int id = 0;
    DateTime date;
    std::string name;
    std::string headimg;  ///< A full address.
    int sex = 0;
    // Text here, while the requests below carry the doll's id as an `int`, so comparing the two
    // needs a conversion.
    std::string dollId;
    std::string dollName;
    std::string image;
    int remain = 0;
    RECORD(GetDollUsersItem, id, date, name, headimg, sex, dollId, dollName, image, remain)
};

struct EnterDollMachineResponse : ResponseHead {
    int remain = 0;  ///< The machine's stock.
    RESPONSE(EnterDollMachine, remain)
};
struct EnterDollMachineRequest : SessionRequest {
    int dollId = 0;
    SESSION_REQUEST(EnterDollMachine, dollId)
};

struct DoConsumeGoldResponse : ResponseHead {
    int remain = 0;         ///< The player's balance of the currency paid.
    bool canCatch = false;  ///< Whether this play may win.
    int proPoolDistId = 0;
    std::int64_t catchId = 0;
    RESPONSE(DoConsumeGold, remain, canCatch, proPoolDistId, catchId)
};
struct DoConsumeGoldRequest : SessionRequest {
    int num = 0;  ///< The price.
    int dollId = 0;
    // Also decides what `remain` in the answer counts: with 1 it is the diamond balance, with 0
    // the coins.
    int type = 0;
    SESSION_REQUEST(DoConsumeGold, num, dollId, type)
};

struct DoCatchResponse : ResponseHead {
    int remain = 0;  ///< The machine's stock.
    RESPONSE(DoCatch, remain)
};
struct DoCatchRequest : SessionRequest {
    int dollId = 0;
    int status = 0;
    int proPoolDistId = 0;
    std::int64_t catchId = 0;
    SESSION_REQUEST(DoCatch, dollId, status, proPoolDistId, catchId)
};

struct ConsumeDiamondResponse : ResponseHead {
    int diamond = 0;
    RESPONSE(ConsumeDiamond, diamond)
};
struct ConsumeDiamondRequest : SessionRequest {
    int needNum = 0;
    SESSION_REQUEST(ConsumeDiamond, needNum)
};

struct GachaResponse : ResponseHead {
    int diamond = 0;
    std::vector<GachaItem> list;
    RESPONSE(Gacha, diamond, list)
};
struct GachaRequest : SessionRequest {
    // Starts false, so a trial has to be asked for.
    bool test = false;  ///< A free trial draw.
    int count = 0;
    int gachaId = 0;
    SESSION_REQUEST(Gacha, test, count, gachaId)
};

struct GetDollUsersResponse : ResponseHead {
    std::vector<GetDollUsersItem> list;
    RESPONSE(GetDollUsers, list)
};
struct GetDollUsersRequest : SessionRequest {
    int dollId = 0;
    int num = 0;
    SESSION_REQUEST(GetDollUsers, dollId, num)
};

struct ExchangeDollResponse : ResponseHead {
    int gold = 0;
    RESPONSE(ExchangeDoll, gold)
};
struct ExchangeDollRequest : SessionRequest {
    int catchId = 0;  ///< A `CatchHistoryItem::id`.
    SESSION_REQUEST(ExchangeDoll, catchId)
};

}  // namespace morvelle
