#pragma once

#include "server/records/address.h"

// Having caught dolls shipped.
namespace morvelle {

struct FetchedDollItem {
    int id = 0;
    DateTime date;
    std::string dollId;
    std::string name;
    std::string image;
    RECORD(FetchedDollItem, id, date, dollId, name, image)
};

/// One shipping order.
struct GetFetchHistoryItem {
    int id = 0;
    std::string deliveryName;  ///< The courier.
    std::string deliveryNum;   ///< The tracking number.
    std::string contact;
    std::string addr;  ///< The JSON text of an `Address`.
    int sex = 0;
    std::string phone;
    int status = 0;  ///< 2 awaits shipment; anything else is shipped.
    std::string total;
    DateTime date;
    std::string userComments;
    std::vector<FetchedDollItem> dollList;
    RECORD(GetFetchHistoryItem, id, deliveryName, deliveryNum, contact, addr, sex, phone, status, total, date,
           userComments, dollList)
};

/// A free-shipping coupon.
struct GetFreeMailStampsItem {
    int id = 0;
    int type = 0;
    int benefactor = 0;
    DateTime createTime;
    DateTime outOfDate;
    RECORD(GetFreeMailStampsItem, id, type, benefactor, createTime, outOfDate)
};

struct UpdateAddrInfoResponse : ResponseHead {
    RESPONSE(UpdateAddrInfo)
};
struct UpdateAddrInfoRequest : SessionRequest {
    std::vector<AddrItem> addrList;  ///< The whole book.
    SESSION_REQUEST(UpdateAddrInfo, addrList)
};

struct CheckFetchCodeResponse : ResponseHead {
    RESPONSE(CheckFetchCode)
};
struct CheckFetchCodeRequest : SessionRequest {
    std::string fetchCode;
    SESSION_REQUEST(CheckFetchCode, fetchCode)
};

struct DoFetchResponse : ResponseHead {
    int fetchId = 0;
    RESPONSE(DoFetch, fetchId)
};
struct DoFetchRequest : SessionRequest {
    std::vector<int> idList;  ///< The `CatchHistoryItem::id` of each doll.
    std::string contact;
    int sex = 0;
    std::string addr;
    std::string phone;
    int freeMailStampsId = 0;  ///< 0 when the postage was paid instead.
    std::string comments;
    std::string fetchCode;
    SESSION_REQUEST(DoFetch, idList, contact, sex, addr, phone, freeMailStampsId, comments, fetchCode)
};

struct GetFetchHistoryResponse : ResponseHead {
    std::vector<GetFetchHistoryItem> list;
    RESPONSE(GetFetchHistory, list)
};
struct GetFetchHistoryRequest : SessionRequest {
    int catchId = 0;  ///< Not 0: only the order that holds that doll.
    SESSION_REQUEST(GetFetchHistory, catchId)
};

struct GetFreeMailStampsResponse : ResponseHead {
    std::vector<GetFreeMailStampsItem> list;
    RESPONSE(GetFreeMailStamps, list)
};
struct GetFreeMailStampsRequest : SessionRequest {
    SESSION_REQUEST(GetFreeMailStamps)
};

}  // namespace morvelle
