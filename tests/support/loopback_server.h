#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A real HTTP server on a free loopback port. Its handler runs on other threads.
class LoopbackServer {
public:
    struct Exchange {
        std::string method, path, contentType, body;
        int status = 200;
        std::string answer;
        std::string location;  ///< Of a redirect.
        std::string answerType = "application/octet-stream";
        std::vector<std::pair<std::string, std::string>> headers;  ///< Further headers of the answer.
    };

    explicit LoopbackServer(std::function<void(Exchange&)> handler);
    ~LoopbackServer();

    /// Without a trailing slash.
    const std::string& Address() const { return address_; }

private:
    struct Running;
    std::unique_ptr<Running> running_;
    std::string address_;
};

}  // namespace engine
