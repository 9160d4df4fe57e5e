#pragma once

#include "server/records/wire.h"

// Caught dolls and the two ledgers. `begin` and `end` are Unix milliseconds.
namespace morvelle {

/// One caught doll.
struct CatchHistoryItem {
    int id = 0;
    DateTime date;
    int dollId = 0;
    std::string name;
    std::string image;
    int status = 0;  ///< 1 in storage, 2 and 3 in delivery, 4 and 5 exchanged for coins.
    int active = 0;  ///< 0 once the machine is withdrawn.
    int remain = 0;  ///< The machine's stock.
    int canExchangeGold = 0;
    RECORD(CatchHistoryItem, id, date, dollId, name, image, status, active, remain, canExchangeGold)
};

/// Shared, because the inventory sees what the detail screen does to a doll. No entry is null.
using CaughtDolls = std::vector<std::shared_ptr<CatchHistoryItem>>;

struct ConsumeHistoryItem {
    DateTime date;
    int type = 0;       ///< Below 99 coins, otherwise diamonds.
    std::string delta;  ///< Begins with "-" for a debit.
    std::string remain;
    RECORD(ConsumeHistoryItem, date, type, delta, remain)
};

struct CatchHistoryResponse : ResponseHead {
    int total = 0;
    CaughtDolls list;
    RESPONSE(CatchHistory, total, list)
};
struct CatchHistoryRequest : SessionRequest {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::vector<int> statusList;
    int page = 0;
    int pageSize = 0;  ///< -1 for all.
    bool showLast = false;
    SESSION_REQUEST(CatchHistory, begin, end, statusList, page, pageSize, showLast)
};

struct GoldHistoryResponse : ResponseHead {
    std::vector<ConsumeHistoryItem> list;
    RESPONSE(GoldHistory, list)
};
struct GoldHistoryRequest : SessionRequest {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    int page = 0;
    int pageSize = 0;
    SESSION_REQUEST(GoldHistory, begin, end, page, pageSize)
};

struct DiamondHistoryResponse : ResponseHead {
    std::vector<ConsumeHistoryItem> list;
    RESPONSE(DiamondHistory, list)
};
struct DiamondHistoryRequest : SessionRequest {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    int page = 0;
    int pageSize = 0;
    SESSION_REQUEST(DiamondHistory, begin, end, page, pageSize)
};

}  // namespace morvelle
