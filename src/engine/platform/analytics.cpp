/*
 * Turns each usage call into one JSON line at the end of a local file. The public methods only
 * name the kind and its members; `Append` adds the time, writes the line and logs a warning if
 * that fails.
 */
#include "engine/platform/analytics.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/files.h"

namespace engine {
namespace {

/// A longer file is put aside at the next start, in place of the one put aside before.
constexpr std::uintmax_t kMostBytes = 4 << 20;

}  // namespace

Analytics::Analytics() : path_(Engine::Get().config.dataDir + "/analytics.jsonl") {
    std::error_code problem;
    MakePrivateFolder(Engine::Get().config.dataDir);
    // For a missing file `file_size` returns the largest possible number and sets `problem`, so
    // the second test, which must come second, keeps a first start from renaming nothing.
    if (std::filesystem::file_size(path_, problem) > kMostBytes && !problem)
        std::filesystem::rename(path_, path_ + ".old", problem);
}

Analytics::~Analytics() {
    // The observer holds `this` and must not outlive it. One that this object did not set is left
    // alone.
    if (reportsExceptions_) Log::SetExceptionObserver({});
}

void Analytics::StartSession(std::string_view appId, std::string_view channel) {
    Append("sessionStart", {{"appId", appId}, {"channel", channel}});
}

void Analytics::StopSession() {
    Append("sessionStop", Json::object());
}

void Analytics::EnableExceptionReports() {
    reportsExceptions_ = true;
    Log::SetExceptionObserver([this](std::string_view message) {
        Append("exception", {{"message", message}});
    });
}

void Analytics::Login(std::string_view accountId, AccountType type, std::string_view name) {
    const char* typeName = type == AccountType::WeiXin ? "weixin" : "anonymous";
    Append("login", {{"accountId", accountId}, {"accountType", typeName}, {"name", name}});
}

void Analytics::PageBegin(std::string_view page) {
    Append("pageBegin", {{"page", page}});
}

void Analytics::PageEnd(std::string_view page) {
    Append("pageEnd", {{"page", page}});
}

void Analytics::Event(std::string_view name, std::string_view label) {
    Append("event", {{"name", name}, {"label", label}});
}

void Analytics::OrderPaid(std::string_view accountId, std::string_view payType, const Order& order) {
    // The order goes through its JSON text and back, so that it nests in the line as an object.
    Append("orderPaid",
           {{"accountId", accountId}, {"payType", payType}, {"order", ParseJson(ToJson(order))}});
}

void Analytics::Append(std::string_view kind, const Json& members) {
    Json line = {{"time", Time().Calendar().ToIso()}, {"kind", kind}};
    // `update` overwrites equal keys, so a member called "time" or "kind" would replace the one
    // set above.
    line.update(members);
    if (!AppendToFile(path_, DumpJson(line) + "\n")) Log::Warning("Cannot write {}", path_);
}

}  // namespace engine
