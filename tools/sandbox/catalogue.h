#pragma once

#include "server/records/account.h"
#include "server/records/catalogue.h"
#include "server/records/pay.h"
#include "server/records/start_config.h"

namespace morvelle::sandbox {

/// The dolls that a capsule machine gives, each as likely as the next, by the machines that hold them.
struct CapsulePool {
    int id = 0;
    std::vector<int> prizes;
    RECORD(CapsulePool, id, prizes)
};

struct DayPackPayout {
    int id = 0;
    int coinsADay = 0;
    RECORD(DayPackPayout, id, coinsADay)
};

struct Letter {
    int type = 0;
    std::string title;
    std::string content;
    std::string prize;
    RECORD(Letter, type, title, content, prize)
};

/// Somebody who is listed among a machine's winners after the real ones.
struct Regular {
    std::string name;
    std::string headImg;
    RECORD(Regular, name, headImg)
};

struct Rules {
    int startGold = 0;
    int startHeart = 0;
    int startDiamond = 0;
    int grantPercent = 0;
    int mostRefusalsInARow = 0;
    int heartPerMiss = 0;
    int secondsUntilShipped = 0;
    RECORD(Rules, startGold, startHeart, startDiamond, grantPercent, mostRefusalsInARow, heartPerMiss,
           secondsUntilShipped)
};

/// All that is the same for every player: content/sandbox/catalogue.json.
struct Catalogue {
    /// In the file, "{origin}" stands for the server's address, and members that travel as JSON text are
    /// written as plain JSON. Throws when the file is missing or malformed.
    static Catalogue Load(const std::string& path, std::string_view origin);

    int AutoExchangeDays() const;

    Rules rules;
    StartConfig startConfig;
    std::vector<StartConfigSetting> setting;
    std::vector<DollItem> machines;
    std::vector<CapsulePool> capsulePools;
    std::vector<SeriesItem> series;
    std::vector<ActivityItem> activities;
    PromotionItem promotion;
    std::vector<NoticeItem> notices;
    std::vector<MessageItem> messages;
    std::vector<ChargeItem> packs;
    std::vector<DayPackPayout> dayPacks;
    std::vector<CheckInDetailItem> checkIn;
    std::vector<ExchangeDetailItem> heartExchange;
    std::vector<ExchangeDetailItem> diamondExchange;
    std::vector<Letter> welcomeMails;
    std::vector<Regular> regulars;
    RECORD(Catalogue, rules, startConfig, setting, machines, capsulePools, series, activities, promotion,
           notices, messages, packs, dayPacks, checkIn, heartExchange, diamondExchange, welcomeMails,
           regulars)
};

}  // namespace morvelle::sandbox
