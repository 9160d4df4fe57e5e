#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// An HTTP/1.1 server on a free loopback port that keeps its connections open between requests, as a real
/// service does, and may cut one off without a byte of answer, as a phone network does: neither of which
/// the servers of the other tests do. It speaks TLS with the certificate of tests/fixtures/tls when asked.
/// The handler runs on the connection's own thread.
class WireServer {
public:
    struct Request {
        std::string method, path, body;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string location;    ///< Of a redirect.
        bool thenClose = false;  ///< Closes the connection after the answer, unannounced, as an idle one is.
        /// Cuts the connection after this many bytes of the body, as a network that drops mid-answer.
        std::optional<size_t> cutAfter;
    };
    /// No answer cuts the connection.
    using Handler = std::function<std::optional<Answer>(const Request&)>;

    enum class Scheme { Http, Https };

    explicit WireServer(Handler handler, Scheme scheme = Scheme::Http);
    ~WireServer();

    /// Without a trailing slash.
    const std::string& Address() const { return address_; }
    /// How many connections it has accepted.
    int Connections() const { return connections_; }
    /// How many connections it has closed or cut.
    int Closed() const { return closed_; }

    /// The file of the certificate that a client must trust, which also signs it.
    static std::string Certificate();

private:
    class Stream;

    void Accept();
    void Serve(std::unique_ptr<Stream> stream);

    Handler handler_;
    void* tls_ = nullptr;
    int listener_ = -1;
    std::string address_;
    std::atomic<int> connections_ = 0;
    std::atomic<int> closed_ = 0;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::vector<int> open_;  ///< Sockets of the connections, which stopping shuts.
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace engine
