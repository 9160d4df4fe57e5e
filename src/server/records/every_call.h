#pragma once

#include <concepts>

#include "server/records/account.h"
#include "server/records/catalogue.h"
#include "server/records/delivery.h"
#include "server/records/history.h"
#include "server/records/mail.h"
#include "server/records/pay.h"
#include "server/records/play.h"
#include "server/records/start_config.h"

namespace morvelle {

/// Types to be unpacked by whatever must handle each of them: `template <class... R> F(RecordList<R...>)`.
template <class... Records>
struct RecordList {};

/// The request of every call of the service, each naming its `Response`. Whatever must know every call (the
/// records' test, the fuzzer of answers, the sandbox's handlers) reads them here, so that a call that one of
/// them misses fails a test. A new call goes at the end of its group.
using EveryRequest =
    RecordList<IsRegisterRequest, RegisterRequest, LoginRequest, GetUserInfoRequest, SendSmsCodeRequest,
               BindPhoneRequest,  // accounts
               CheckInRequest, DailyShareRequest, UseInviteCodeRequest, UseHeartRequest,
               ExchangeDiamondRequest,  // rewards
               DollListRequest, SeriesListRequest, SeriesDollListRequest, ActivityRequest, PromotionRequest,
               NoticeRequest, MessageRequest, StartConfigRequest,               // catalogue
               CatchHistoryRequest, GoldHistoryRequest, DiamondHistoryRequest,  // histories
               UpdateAddrInfoRequest, CheckFetchCodeRequest, DoFetchRequest, GetFetchHistoryRequest,
               GetFreeMailStampsRequest,                                // delivery
               MailListRequest, ReceiveMailRequest, DeleteMailRequest,  // mail
               ChargePointRequest, OrderRequest, OrderQueryRequest, VerifyReceiptIAPRequest,
               FillMetaOrderRequest,  // pay
               EnterDollMachineRequest, DoConsumeGoldRequest, DoCatchRequest, ConsumeDiamondRequest,
               GachaRequest, GetDollUsersRequest, ExchangeDollRequest>;  // play

template <class Record, class... Records>
constexpr bool IsListed(RecordList<Records...>) {
    return (std::same_as<Record, Records> || ...);
}

}  // namespace morvelle
