#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include "sandbox/sandbox.h"

namespace morvelle::sandbox {

/// Notes the requests that arrive and deals out the faults planned for them. Safe from any thread.
class Traffic {
public:
    explicit Traffic(bool keepRequests) : keepRequests_(keepRequests) {}

    void Inject(std::string path, Fault fault, int times);
    void InjectAt(int n, Fault fault);
    void ClearFaults();
    std::vector<ReceivedRequest> Requests(std::string_view path) const;
    int Held() const;
    std::multiset<std::string> HeldUntilCleared() const;

    /// Gives the fault that the request meets, after sitting it out if it is a delay.
    Fault Admit(const ReceivedRequest& request);
    /// Holds the answer of a request that met `fault`, if it is stale, until the faults are cleared.
    void HoldAnswer(const ReceivedRequest& request, const Fault& fault);

private:
    struct Plan {
        std::string path;
        Fault fault;
        int times;
    };

    Fault TakeFault(std::string_view path);
    /// Counts as held for `milliseconds` or until the faults are cleared.
    void Hold(std::unique_lock<std::mutex>& lock, const std::string& path, int milliseconds);

    const bool keepRequests_;
    mutable std::mutex mutex_;
    std::condition_variable cleared_;
    std::condition_variable released_;  ///< A held request has been let go.
    int clearings_ = 0;
    int held_ = 0;
    std::multiset<std::string> heldUntilCleared_;  ///< The paths of those of `held_` that no time lets go.
    std::int64_t arrivals_ = 0;
    std::vector<Plan> plans_;
    std::map<std::int64_t, Fault> byArrival_;
    std::vector<ReceivedRequest> requests_;
};

}  // namespace morvelle::sandbox
