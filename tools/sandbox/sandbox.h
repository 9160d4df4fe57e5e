#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "sandbox/fault.h"

namespace morvelle::sandbox {

inline constexpr const char* kSmsCode = "123456";
inline constexpr const char* kFetchCode = "8888";

struct Options {
    int port = 0;         ///< 0 picks a free one.
    std::string dataDir;  ///< Empty keeps the state in memory.
    bool keepRequests = true;
};

struct ReceivedRequest {
    std::string path;  ///< Without the leading slash: "dolllist", "upload/bear.zenet3d".
    std::string body;  ///< The decoded JSON text of a call.
};

struct Credentials {
    std::int64_t userId = 0;
    std::string password;
};

struct Balances {
    int gold = 0;
    int heart = 0;
    int diamond = 0;
};

/// The stand-in for the service, on a loopback port and its own threads. It serves from construction to
/// destruction and needs no engine. Paths are given without the leading slash.
class Sandbox {
public:
    /// Throws when the port, the catalogue or the data folder cannot be used.
    explicit Sandbox(const Options& options = {});
    ~Sandbox();

    /// "http://127.0.0.1:PORT"
    const std::string& Url() const;

    /// The next `times` requests for `path` meet the fault. A path that ends in "/" covers the whole folder.
    void Inject(std::string path, Fault fault, int times = 1);
    /// The n-th request from now, counted from 1, meets the fault, whatever it asks for.
    void InjectAt(int n, Fault fault);
    /// Withdraws the faults not yet met and lets held and delayed requests go on, returning once they have.
    void ClearFaults();

    /// What has arrived, oldest first: everything, or the requests for one path or folder.
    std::vector<ReceivedRequest> Requests(std::string_view path = {}) const;
    /// How many requests are waiting out a delay or a hold at present.
    int Held() const;
    /// The paths of those that wait for the faults to be cleared rather than for a time to pass.
    std::multiset<std::string> HeldUntilCleared() const;

    /// Decides every play from now on; nothing gives them back to the odds.
    void ForceVerdict(std::optional<bool> granted);
    /// Sets the server's calendar, which runs on from there.
    void SetNow(engine::DateTime now);

    /// How many machines the catalogue lists, which the lobby pages through.
    int MachineCount() const;

    Credentials AddPlayer(const std::string& name = {});
    Balances BalancesOf(std::int64_t userId) const;
    void SetBalances(std::int64_t userId, Balances balances);
    /// Puts the doll of a machine into the player's storage and gives its catch id.
    int GiveDoll(std::int64_t userId, int machineId);
    /// The player's orders that their kit has paid.
    int PaidOrders(std::int64_t userId) const;
    /// The player's address book as the server keeps it, a JSON array.
    std::string AddressesOf(std::int64_t userId) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace morvelle::sandbox
