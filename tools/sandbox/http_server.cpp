#include "sandbox/http_server.h"

#include <httplib.h>

#include <future>

namespace morvelle::sandbox {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kMostBodyBytes = 1 << 20;

/// A thread for each connection, so that an idle server starts none and held requests starve no others.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> work) override {
        std::erase_if(running_, [](const std::future<void>& connection) {
            return connection.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        running_.push_back(std::async(std::launch::async, std::move(work)));
    }
    void shutdown() override { running_.clear(); }

private:
    std::vector<std::future<void>> running_;
};

void Send(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (reply.drop) {
        response.set_content_provider(1, reply.contentType,
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
    } else {
        response.set_content(reply.body, reply.contentType);
    }
}

}  // namespace

class HttpServer::Listener : public httplib::Server {
public:
    Listener() {
        new_task_queue = [] { return new ThreadPerConnection; };
        set_payload_max_length(kMostBodyBytes);
        set_tcp_nodelay(true);
        // Stopping waits for every open connection, so none is kept.
        set_keep_alive_max_count(1);
        set_keep_alive_timeout(1);
        // The library's default would let a second server share the port.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
    }

    /// Gives the port taken, or -1.
    int Bind(int port) {
        if (port == 0) {
            port = bind_to_any_port(kLoopback);
        } else if (!bind_to_port(kLoopback, port)) {
            port = -1;
        }
        // The library queues five connections, and a lobby page asks for more pictures than that at once.
        if (port > 0) ::listen(svr_sock_, SOMAXCONN);
        return port;
    }
};

HttpServer::HttpServer(int port) : listener_(std::make_unique<Listener>()) {
    const int bound = listener_->Bind(port);
    if (bound < 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
    url_ = std::string("http://") + kLoopback + ":" + std::to_string(bound);
}

HttpServer::~HttpServer() {
    listener_->stop();
    if (thread_.joinable()) thread_.join();
}

void HttpServer::Serve(Handler handler) {
    const auto answer = [handler](const httplib::Request& request, httplib::Response& response) {
        Send(handler({request.method == "POST", request.path.substr(1), request.body}), response);
    };
    const std::string anyPath = "/.{0,200}";
    listener_->Get(anyPath, answer).Post(anyPath, answer);
    thread_ = std::thread([this] { listener_->listen_after_bind(); });
    // A stop that comes before the loop runs would be lost.
    while (!listener_->is_running()) std::this_thread::yield();
}

}  // namespace morvelle::sandbox
