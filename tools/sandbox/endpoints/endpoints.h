#pragma once

#include <algorithm>
#include <map>

#include "sandbox/world.h"

namespace morvelle::sandbox {

/// Answers the JSON text of a request. Throws `Refusal`, or `JsonError` for a request that cannot be read.
using Endpoint = std::function<std::string(World&, std::string_view request)>;

struct Endpoints {
    /// A handler's request type gives its path, and tells whether the token is checked first.
    template <class... Request>
    void Add(void (*... handlers)(World&, const Request&, typename Request::Response&)) {
        (byPath.emplace(PathOf<Request>(), Wrap<Request>(handlers)), ...);
    }

    std::map<std::string, Endpoint> byPath;

private:
    template <class Request>
    static Endpoint Wrap(auto handler) {
        return [handler](World& world, std::string_view text) {
            const auto request = FromJson<Request>(text);
            if constexpr (std::derived_from<Request, SessionRequest>) world.Admit(request);
            typename Request::Response response;
            handler(world, request, response);
            return ToJson(response);
        };
    }
};

/// The handlers of every call that the sandbox answers.
Endpoints EveryEndpoint();

void AddAccountEndpoints(Endpoints& endpoints);
void AddRewardEndpoints(Endpoints& endpoints);
void AddCatalogueEndpoints(Endpoints& endpoints);
void AddPlayEndpoints(Endpoints& endpoints);
void AddHistoryEndpoints(Endpoints& endpoints);
void AddPayEndpoints(Endpoints& endpoints);
void AddDeliveryEndpoints(Endpoints& endpoints);
void AddMailEndpoints(Endpoints& endpoints);

/// What a pay kit's own server would do: settles the order named in {"payInfo": what the kit was handed}.
/// Paying twice delivers once.
void SettleOrder(World& world, std::string_view request);

/// A player's invite code is their id plus this.
inline constexpr int kInviteCodeOffset = 520000;

/// Pages count from 0. A size of 0 or less means everything.
template <class Item>
std::vector<Item> PageOf(std::vector<Item> items, int page, int pageSize) {
    if (pageSize <= 0) return items;
    const auto start = [&](std::int64_t number) {
        return items.begin() + std::clamp<std::int64_t>(number * pageSize, 0, std::ssize(items));
    };
    return {start(page), start(std::int64_t{page} + 1)};
}

}  // namespace morvelle::sandbox
