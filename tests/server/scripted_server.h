#pragma once

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "app/build_settings.h"
#include "server/body_codec.h"
#include "support/loopback_server.h"

namespace morvelle {

/// A server that knows nothing of the records: it answers each path with a given text and keeps what it was
/// sent. That shows what is on the wire, which the sandbox cannot, since it shares the records.
class ScriptedServer {
public:
    struct Received {
        std::string path, contentType, json;
    };

    const std::string& Address() const { return http_.Address(); }

    /// A path without an answer gives 404.
    void Answer(const std::string& path, const std::string& json) {
        AnswerRaw(path, 200, codec_.Encode(json));
    }
    void AnswerRaw(const std::string& path, int status, std::string body) {
        const std::lock_guard lock(mutex_);
        answers_[path] = {status, std::move(body)};
    }

    /// What has been posted since the last call.
    std::vector<Received> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(received_, {});
    }

private:
    void Serve(engine::LoopbackServer::Exchange& exchange) {
        const std::lock_guard lock(mutex_);
        const std::string path = exchange.path.substr(1);
        if (exchange.method == "POST")
            received_.push_back({path, exchange.contentType, codec_.Decode(exchange.body)});
        exchange.status = 404;
        if (answers_.contains(path)) std::tie(exchange.status, exchange.answer) = answers_[path];
    }

    const BodyCodec codec_{BuildSettings().aesKey, BuildSettings().aesIv};
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::vector<Received> received_;
    engine::LoopbackServer http_{[this](auto& exchange) { Serve(exchange); }};
};

}  // namespace morvelle
