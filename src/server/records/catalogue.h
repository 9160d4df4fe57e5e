#pragma once

#include "frame/price_texts.h"
#include "server/records/wire.h"

// What the lobby shows. An `image` is a file name under the resource base.
namespace morvelle {

/// Values of `DollItem::machineType`.
inline constexpr int CoinMachine = 0;
inline constexpr int CapsuleMachine = 1;
inline constexpr int WebPageMachine = 2;
inline constexpr int SureCatchMachine = 3;

/// How a machine is dressed and filled.
struct DollConfig {
    bool useCoverMask = false;
    int length = 0;             ///< How many models the machine's bundle holds.
    std::vector<int> dollType;  ///< The model of each doll to place.
    int floorEffect = 0;
    std::string url;  ///< The page of a web page machine.
    int seriesId = 0;
    RECORD(DollConfig, useCoverMask, length, dollType, floorEffect, url, seriesId)
};

/// One machine.
struct DollItem {
    int id = 0;
    std::string name;
    std::string image;
    std::string detailImage;
    std::string wallpaperImage;
    std::string bottomImage;
    int remain = 0;  ///< The stock.
    int tagType = 0;
    std::string priority;
    int needCoins = 0;
    int needDiamond = 0;  ///< Before the player's divisor; see `computedNeedDiamond`.
    int machineType = 0;
    int canExchangeGold = 0;
    std::string resLink_android;  ///< The bundle of doll models.
    std::string resLink_ios;
    std::string config;  ///< The JSON text of a `DollConfig`, or blank.
    RECORD(DollItem, id, name, image, detailImage, wallpaperImage, bottomImage, remain, tagType, priority,
           needCoins, needDiamond, machineType, canExchangeGold, resLink_android, resLink_ios, config)

    /// `config`, parsed anew. A blank or malformed text gives one doll of model 0.
    DollConfig dollConfig() const;
    /// The diamonds that a play costs a player whose `LoginResponse::afterTax` is given.
    int NeedDiamondAfterTax(float afterTax) const;
    /// The diamonds that a play costs the signed-in player. Defined with the session.
    int computedNeedDiamond() const;
    /// What a play costs the signed-in player: the capsule and the sure-catch machines take diamonds, the
    /// others coins.
    PriceText::Cost cost() const;
};

struct SeriesItem {
    int id = 0;
    std::string name;
    std::string image;
    int priority = 0;
    std::string deadline;
    RECORD(SeriesItem, id, name, image, priority, deadline)
};

struct ActivityItem {
    int id = 0;
    std::string name;
    std::string image;
    int actType = 0;       ///< 0 lobby tile, 1 panel entry.
    int type = 0;          ///< A tap opens: 0 a series or machine, 1 a page, 2 the store, 4 a script view.
    std::string priority;  ///< Sorted as text.
    std::string link;      ///< Type 0: "s" or "d" and an id. Type 1: the address.
    std::string link_old;  ///< Type 4: JSON text with "abName" and "assetName".
    RECORD(ActivityItem, id, name, image, actType, type, priority, link, link_old)
};

struct PromotionItem {
    int id = 0;
    std::string name;     ///< The share title.
    std::string content;  ///< The share text.
    std::string image;
    std::string link;  ///< The invite page.
    std::string inviterAward;
    std::string invitedAward;  ///< The JSON text of a list of `Reward`.
    std::string sharedAward;   ///< The JSON text of a list of `Reward`.
    std::string rebates;
    std::string inviteLimit;
    RECORD(PromotionItem, id, name, content, image, link, inviterAward, invitedAward, sharedAward, rebates,
           inviteLimit)
};

struct NoticeItem {
    int id = 0;
    std::string content;
    std::string headImg;
    RECORD(NoticeItem, id, content, headImg)
};

struct MessageItem {
    int id = 0;
    std::string title;
    std::string content;
    std::string image;
    DateTime createTime;
    RECORD(MessageItem, id, title, content, image, createTime)
};

struct DollListResponse : ResponseHead {
    std::vector<DollItem> list;
    RESPONSE(DollList, list)
};
struct DollListRequest : SessionRequest {
    int page = 0;  ///< Counted from 0.
    int pageSize = 0;
    int dollId = 0;  ///< Not 0: that machine alone.
    SESSION_REQUEST(DollList, page, pageSize, dollId)
};

struct SeriesListResponse : ResponseHead {
    std::vector<SeriesItem> list;
    RESPONSE(SeriesList, list)
};
struct SeriesListRequest : SessionRequest {
    SESSION_REQUEST(SeriesList)
};

struct SeriesDollListResponse : ResponseHead {
    std::vector<DollItem> list;
    RESPONSE(SeriesDollList, list)
};
struct SeriesDollListRequest : SessionRequest {
    int seriesId = 0;
    SESSION_REQUEST(SeriesDollList, seriesId)
};

struct ActivityResponse : ResponseHead {
    std::vector<ActivityItem> list;
    RESPONSE(Activity, list)
};
struct ActivityRequest : SessionRequest {
    SESSION_REQUEST(Activity)
};

struct PromotionResponse : ResponseHead {
    std::vector<PromotionItem> list;
    RESPONSE(Promotion, list)
};
struct PromotionRequest : SessionRequest {
    SESSION_REQUEST(Promotion)
};

struct NoticeResponse : ResponseHead {
    std::vector<NoticeItem> list;
    RESPONSE(Notice, list)
};
struct NoticeRequest : SessionRequest {
    SESSION_REQUEST(Notice)
};

struct MessageResponse : ResponseHead {
    std::vector<MessageItem> list;
    RESPONSE(Message, list)
};
struct MessageRequest : SessionRequest {
    SESSION_REQUEST(Message)
};

}  // namespace morvelle
