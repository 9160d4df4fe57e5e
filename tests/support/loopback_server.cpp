/*
 * Answers GET and POST requests by passing each to the handler as an Exchange and copying the
 * filled-in answer into the response. The constructor returns once the server runs on its own
 * thread.
 */
#include "support/loopback_server.h"

#include <httplib.h>

namespace engine {

struct LoopbackServer::Running {
    httplib::Server server;
    std::thread thread;
};

LoopbackServer::LoopbackServer(std::function<void(Exchange&)> handler)
    : running_(std::make_unique<Running>()) {
    // Holds its own copy of the handler, since requests arrive after the constructor has returned.
    const auto serve = [handler](const httplib::Request& request, httplib::Response& response) {
        Exchange exchange{request.method, request.path, request.get_header_value("Content-Type"),
                          request.body};
        handler(exchange);
        response.status = exchange.status;
        response.set_content(exchange.answer, exchange.answerType);
        if (!exchange.location.empty()) response.set_header("Location", exchange.location);
        for (const auto& [name, value] : exchange.headers) response.set_header(name, value);
    };
    httplib::Server& server = running_->server;
    // A connection that stayed open would hold up the destructor.
    server.Get(".*", serve).Post(".*", serve).set_keep_alive_max_count(1);
    // Binding here, before the thread starts, makes the chosen port known for the address.
    address_ = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    running_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    // The thread sits in listen_after_bind until the server is stopped, so join must come second.
    running_->server.stop();
    running_->thread.join();
}

}  // namespace engine
