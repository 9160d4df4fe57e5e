#pragma once

#include "server/doll_service.h"
#include "server/doll_service_manager.h"
#include "server/records/every_call.h"

namespace morvelle {

/// Sends a request, signed with the session if it takes one, and hands an answer without an error to
/// `onSuccess`. The answer is bound to the manager, so the session stays true when the caller has gone.
/// `onEnded` takes a successful answer that came after its session ended, for a call whose success must be
/// settled all the same.
template <class Request, class Success, class Ended>
HttpHandle DollServiceManager::Call(const char* name, Request request, OnError onError, Success onSuccess,
                                    Ended onEnded) {
    CallContext call{name, onError};
    if constexpr (std::derived_from<Request, SessionRequest>) {
        if (!loginResponse) return Refuse(name, "nobody is signed in", onError);
        call.session = {loggedUserId, loginResponse};
    }
    return Send(call, std::move(request), std::move(onSuccess), std::move(onEnded));
}

/// Sends a request under the session of `call`, which may be one that has ended.
template <class Request, class Success, class Ended>
HttpHandle DollServiceManager::Send(const CallContext& call, Request request, Success onSuccess,
                                    Ended onEnded) {
    static_assert(IsListed<Request>(EveryRequest{}), "every call is listed in server/records/every_call.h");
    if constexpr (std::derived_from<Request, SessionRequest>) {
        request.userId = call.session.userId;
        request.token = call.session.profile->token;
    }
    const auto answered = [=, this](const typename Request::Response& response) {
        if (response.errorCode == 0 && HasEnded(call.session)) onEnded(call.session, response);
        if (!Accept(call, response.errorCode)) return;
        const Balances before{coin, heart, diamond};
        onSuccess(response);
        AnnounceBalances(before);
    };
    const auto failed = [=, this](int status) { FailOnNetwork(call, status); };
    return service->SendRequest(std::move(request), {this, answered}, {this, failed});
}

// The success steps of the calls that change no state.

inline auto Acknowledge(Callback<> callback) {
    return [callback](const ResponseHead&) { callback(); };
}

template <class List>
auto HandList(Callback<const List&> callback) {
    return [callback](const auto& response) { callback(response.list); };
}

/// The success step of a call whose list is also kept.
template <class List>
auto KeepList(List& kept, Callback<const List&> callback) {
    return [&kept, callback](const auto& response) {
        kept = response.list;
        callback(response.list);
    };
}

}  // namespace morvelle
