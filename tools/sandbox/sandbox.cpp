/*
 * Answers HTTP requests in place of the service and lets its owner steer and inspect it. A request
 * for a known endpoint is decoded, passed through the traffic log, which may hand back a fault,
 * run against the world in one transaction, and encoded again. Any other request skips the codec
 * and is served as a file or a payment. The owner's methods that touch players, the clock or the
 * verdict take the same lock as the calls, so neither sees the other half done.
 */
#include "sandbox/sandbox.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/build_settings.h"
#include "engine/core/files.h"
#include "sandbox/endpoints/endpoints.h"
#include "sandbox/http_server.h"
#include "sandbox/traffic.h"
#include "server/body_codec.h"

namespace morvelle::sandbox {
namespace {

constexpr std::string_view kPayPath = "sandbox/pay";

HttpReply Plain(int status, std::string text) {
    return {status, std::move(text), "text/plain; charset=utf-8"};
}

HttpReply ServeFile(const std::string& path) {
    // Doubles as the list of what may be served: a file with another extension gives 404 even if
    // it exists.
    static const std::map<std::string, std::string> kTypes = {{".html", "text/html; charset=utf-8"},
                                                              {".css", "text/css"},
                                                              {".png", "image/png"},
                                                              {".jpg", "image/jpeg"},
                                                              {".zenet3d", "application/octet-stream"}};
    const auto type = kTypes.find(std::filesystem::path(path).extension());
    if (type == kTypes.end() || !StaysInside(path)) return Plain(404, "not found");
    const std::optional<Bytes> content = ReadFile(BesideProgram("sandbox") + "/" + path);
    return content ? HttpReply{200, *content, type->second} : Plain(404, "not found");
}

/// The reply of the faults that look the same on a call, a payment and a file.
std::optional<HttpReply> Breakage(const Fault& fault) {
    // The kinds left to the default need the caller: some replace or alter an answer, and a delay
    // has already been waited out in Traffic::Admit.
    switch (fault.kind) {
        case Fault::Kind::HttpStatus: return Plain(fault.number, "");
        case Fault::Kind::Drop: return HttpReply{.drop = true};
        // The status is 200, so only the body shows a client that this is no answer.
        case Fault::Kind::Garbage: return HttpReply{200, "<html>Please sign in to the hotel network</html>"};
        default: return std::nullopt;
    }
}

std::string DatabasePath(const std::string& dataDir) {
    // SQLite takes this name for a database that lives in memory and ends with its connection.
    if (dataDir.empty()) return ":memory:";
    std::filesystem::create_directories(dataDir);
    return std::filesystem::absolute(dataDir) / "sandbox.sqlite";
}

}  // namespace

struct Sandbox::Parts {
    // The world needs the server's URL, so the server is built first. Serving starts only in the
    // body, because the handler uses the world and a request could otherwise arrive before it
    // exists.
    explicit Parts(const Options& options)
        : traffic(options.keepRequests),
          server(std::make_unique<HttpServer>(options.port)),
          world(DatabasePath(options.dataDir), server->Url()) {
        server->Serve([this](const HttpRequest& request) { return Reply(request); });
    }

    // The world is for one thread at a time, so the lock is taken before the transaction opens and
    // kept until it has ended.
    void Transact(const std::function<void()>& work) {
        const std::lock_guard lock(worldMutex);
        world.db.Transact(work);
    }

    // Handlers are tried in order, so the general one must stay last. Refusals do not get this
    // far: both reply methods turn them into answers.
    HttpReply Reply(const HttpRequest& request) try {
        const auto endpoint = endpoints.byPath.find(request.path);
        if (endpoint == endpoints.byPath.end()) return ReplyInTheClear(request);
        return request.isPost ? ReplyToCall(endpoint->second, request) : Plain(405, "calls are posted");
    } catch (const CodecError& error) {
        return Plain(400, error.what());
    } catch (const JsonError& error) {
        return Plain(400, error.what());
    } catch (const std::exception& error) {
        return Plain(500, error.what());
    }

    // A body that cannot be decoded or is no JSON object throws before Admit, so it is neither
    // recorded nor uses up a fault.
    HttpReply ReplyToCall(const Endpoint& endpoint, const HttpRequest& request) {
        const std::string text = codec.Decode(request.body);
        if (!ParseJson(text).is_object()) throw JsonError("a request is a JSON object");
        const ReceivedRequest received{request.path, text};
        const Fault fault = traffic.Admit(received);
        if (const auto broken = Breakage(fault)) return *broken;
        // The endpoint is not run, so a canned answer leaves the world as it was.
        if (fault.kind == Fault::Kind::Answer) return {200, codec.Encode(fault.text)};

        Json answer;
        // The refusal is caught outside Transact, so it passes through the transaction first and
        // the changes are undone. It still travels as an encoded reply with status 200: an
        // overdraft of coins gives errorCode 32.
        try {
            Transact([&] { answer = ParseJson(endpoint(world, text)); });
        } catch (const Refusal& refusal) {
            answer = {{"errorCode", static_cast<int>(refusal.code)}, {"errorMsg", refusal.what()}};
        }
        // Unlike Drop, this comes after the transaction: the call has taken effect and only its
        // answer is missing.
        if (fault.kind == Fault::Kind::Lost) return HttpReply{.drop = true};
        // The answer is already worked out and the world's lock released, so other calls can
        // change the world meanwhile and make this answer out of date.
        traffic.HoldAnswer(received, fault);
        // A merge patch replaces the members it names, keeps the others and removes those it sets
        // to null.
        if (fault.kind == Fault::Kind::Patch) answer.merge_patch(ParseJson(fault.text));
        return {200, codec.Encode(DumpJson(answer))};
    }

    // Bodies go in and out unencoded here. A GET asks for a file, and the payment path is the one
    // POST that is accepted.
    HttpReply ReplyInTheClear(const HttpRequest& request) {
        const Fault fault = traffic.Admit({request.path, request.body});
        if (const auto broken = Breakage(fault)) return *broken;
        if (fault.kind == Fault::Kind::Answer) return {200, fault.text};
        if (!request.isPost) return ServeFile(request.path);
        if (request.path != kPayPath) return Plain(404, "no such call");
        try {
            Transact([&] { SettleOrder(world, request.body); });
            return {200, R"({"paid":true})", "application/json"};
        } catch (const Refusal&) {
            return {404, R"({"paid":false})", "application/json"};
        }
    }

    const BuildSettings settings;
    // Built from the settings, which must therefore be declared above it.
    const BodyCodec codec{settings.aesKey, settings.aesIv};
    const Endpoints endpoints = EveryEndpoint();
    Traffic traffic;
    std::unique_ptr<HttpServer> server;
    // Guards the world, except for its constant origin and catalogue, which are read without it.
    std::mutex worldMutex;
    World world;
};

Sandbox::Sandbox(const Options& options) : parts_(std::make_unique<Parts>(options)) {}

// Held requests are let go first, since they wait on the traffic's condition. The server is then
// ended by hand: members are destroyed in reverse order, which would take the world away while a
// handler could still be using it.
Sandbox::~Sandbox() {
    ClearFaults();
    parts_->server.reset();
}

const std::string& Sandbox::Url() const {
    return parts_->world.origin;
}

void Sandbox::Inject(std::string path, Fault fault, int times) {
    parts_->traffic.Inject(std::move(path), std::move(fault), times);
}

void Sandbox::InjectAt(int n, Fault fault) {
    parts_->traffic.InjectAt(n, std::move(fault));
}

void Sandbox::ClearFaults() {
    parts_->traffic.ClearFaults();
}

std::vector<ReceivedRequest> Sandbox::Requests(std::string_view path) const {
    return parts_->traffic.Requests(path);
}

int Sandbox::Held() const {
    return parts_->traffic.Held();
}

std::multiset<std::string> Sandbox::HeldUntilCleared() const {
    return parts_->traffic.HeldUntilCleared();
}

// The verdict is a plain member, not a row; Transact is used here for its lock.
void Sandbox::ForceVerdict(std::optional<bool> granted) {
    parts_->Transact([&] { parts_->world.forcedVerdict = granted; });
}

void Sandbox::SetNow(DateTime now) {
    parts_->Transact([&] { parts_->world.SetNow(now); });
}

Credentials Sandbox::AddPlayer(const std::string& name) {
    Player player;
    parts_->Transact([&] { player = parts_->world.AddPlayer({.userName = name, .sex = 1}, ""); });
    return {player.id, player.password};
}

int Sandbox::MachineCount() const {
    return static_cast<int>(parts_->world.catalogue.machines.size());
}

// An unknown id throws a Refusal, which reaches the caller as an exception.
Balances Sandbox::BalancesOf(std::int64_t userId) const {
    Player player;
    parts_->Transact([&] { player = parts_->world.FindPlayer(userId); });
    return {player.gold, player.heart, player.diamond};
}

// Writes the columns directly, past World::Book: the ledger gets no entry and a negative balance
// is not refused.
void Sandbox::SetBalances(std::int64_t userId, Balances balances) {
    parts_->Transact([&] {
        parts_->world.db.Run("UPDATE players SET gold = ?, heart = ?, diamond = ? WHERE id = ?",
                             {balances.gold, balances.heart, balances.diamond, userId});
    });
}

// The catch is booked under machine 0, so the gift does not lower the stock of the machine whose
// doll it is.
int Sandbox::GiveDoll(std::int64_t userId, int machineId) {
    World& world = parts_->world;
    int catchId = 0;
    parts_->Transact([&] { catchId = world.AddCatch(userId, world.Machine(machineId), 0, kStored); });
    return catchId;
}

int Sandbox::PaidOrders(std::int64_t userId) const {
    int paid = 0;
    parts_->Transact([&] {
        paid = parts_->world.db.Number("SELECT count(*) FROM orders WHERE player = ? AND paid", {userId});
    });
    return paid;
}

std::string Sandbox::AddressesOf(std::int64_t userId) const {
    std::string addresses;
    parts_->Transact([&] { addresses = parts_->world.FindPlayer(userId).addresses; });
    return addresses;
}

}  // namespace morvelle::sandbox
