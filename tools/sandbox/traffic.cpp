/*
 * Records arriving requests, matches them with planned faults and parks those that must wait.
 * Admit numbers each arrival and picks its fault, while HoldAnswer parks a finished answer. One
 * mutex guards all the changing state, and waiting releases it, so other requests pass meanwhile.
 * ClearFaults wakes the parked requests and returns when none is left.
 */
#include "sandbox/traffic.h"

namespace morvelle::sandbox {
namespace {

// "upload/" covers "upload/bear.zenet3d", "dolllist" covers only itself, and an empty pattern
// covers everything.
bool Covers(std::string_view pattern, std::string_view path) {
    return pattern.empty() || pattern.ends_with('/') ? path.starts_with(pattern) : path == pattern;
}

}  // namespace

void Traffic::Inject(std::string path, Fault fault, int times) {
    const std::lock_guard lock(mutex_);
    plans_.push_back({std::move(path), std::move(fault), times});
}

void Traffic::InjectAt(int n, Fault fault) {
    const std::lock_guard lock(mutex_);
    // After 5 arrivals, n = 1 gives key 6, the number TakeFault reaches next. A second fault for
    // the same number replaces the first.
    byArrival_[arrivals_ + n] = std::move(fault);
}

void Traffic::ClearFaults() {
    std::unique_lock lock(mutex_);
    plans_.clear();
    byArrival_.clear();
    // A count instead of a flag: each waiter compares it with the value at its own start, so a
    // request held later waits for the next clearing.
    ++clearings_;
    cleared_.notify_all();
    // Until the held requests are on their way again, a client that waits for answers only while nothing is
    // held would take their answers for ones that cannot come.
    released_.wait(lock, [this] { return held_ == 0; });
}

std::vector<ReceivedRequest> Traffic::Requests(std::string_view path) const {
    const std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> found;
    for (const ReceivedRequest& request : requests_) {
        if (Covers(path, request.path)) found.push_back(request);
    }
    return found;
}

int Traffic::Held() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

std::multiset<std::string> Traffic::HeldUntilCleared() const {
    const std::lock_guard lock(mutex_);
    return heldUntilCleared_;
}

Fault Traffic::Admit(const ReceivedRequest& request) {
    std::unique_lock lock(mutex_);
    if (keepRequests_) requests_.push_back(request);
    Fault fault = TakeFault(request.path);
    if (fault.kind == Fault::Kind::Delay) Hold(lock, request.path, fault.number);
    return fault;
}

void Traffic::HoldAnswer(const ReceivedRequest& request, const Fault& fault) {
    std::unique_lock lock(mutex_);
    if (fault.kind == Fault::Kind::Stale) Hold(lock, request.path, kAlways);
}

void Traffic::Hold(std::unique_lock<std::mutex>& lock, const std::string& path, int milliseconds) {
    const bool untilCleared = milliseconds == kAlways;
    ++held_;
    // The iterator marks this request's own entry, so that erasing it leaves equal paths of other
    // requests in place.
    const auto noted = untilCleared ? heldUntilCleared_.insert(path) : heldUntilCleared_.end();
    cleared_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                      [this, before = clearings_] { return clearings_ != before; });
    --held_;
    if (untilCleared) heldUntilCleared_.erase(noted);
    released_.notify_all();
}

Fault Traffic::TakeFault(std::string_view path) {
    // Extracting makes the fault strike once. It goes before the plans by path and leaves their
    // counts untouched.
    if (const auto planned = byArrival_.extract(++arrivals_)) return planned.mapped();
    // The oldest matching plan wins. Spent plans stay in the list and are skipped until the faults
    // are cleared.
    for (Plan& plan : plans_) {
        if (plan.times <= 0 || !Covers(plan.path, path)) continue;
        --plan.times;
        return plan.fault;
    }
    return {};
}

}  // namespace morvelle::sandbox
