#pragma once

#include "engine/core/fields.h"
#include "engine/core/strings.h"
#include "frame/prelude.h"

// What every exchange with the server shares. A member's name is its JSON key, odd spellings included.
//
// An absent text or list reads as empty. `std::optional` marks the members whose absence means something, and
// those that a request may leave out. Records need no running engine: the sandbox server uses them too.
namespace morvelle {

struct ComHeader {
    std::string protoVer;
    std::string projectId;  ///< The distribution channel.
    std::optional<std::vector<std::string>> imsi;
    std::optional<std::vector<std::string>> imei;
    std::string appPackageName;
    std::string appSignature;
    std::string appName;
    std::string appVersionName;
    std::int64_t localTimestamp = 0;  ///< Unix milliseconds.
    std::string os;
    int cloneId = 0;
    RECORD(ComHeader, protoVer, projectId, imsi, imei, appPackageName, appSignature, appName, appVersionName,
           localTimestamp, os, cloneId)
};

struct BaseRequest {
    std::optional<ComHeader> comHeader;  ///< Attached by the transport.
};

/// A request made in the name of the signed-in player. The call layer fills both members.
struct SessionRequest : BaseRequest {
    std::int64_t userId = 0;
    std::string token;
};

struct ResponseHead {
    int errorCode = 0;  ///< 0 is success.
    std::string errorMsg;
};

/// Where a request is posted: `DollListRequest` goes to "dolllist".
template <class Request>
std::string PathOf() {
    constexpr std::string_view name = Request::kRecordName;
    return ToLowerAscii(name.substr(0, name.rfind("Request")));
}

}  // namespace morvelle

// The field tables of a call's two records, by the stem of their names. A request names its `Response`.
#define RESPONSE(Stem, ...) RECORD(Stem##Response, errorCode, errorMsg __VA_OPT__(, ) __VA_ARGS__)
#define REQUEST(Stem, ...)           \
    using Response = Stem##Response; \
    RECORD(Stem##Request, __VA_ARGS__ __VA_OPT__(, ) comHeader)
#define SESSION_REQUEST(Stem, ...) REQUEST(Stem, userId, token __VA_OPT__(, ) __VA_ARGS__)
