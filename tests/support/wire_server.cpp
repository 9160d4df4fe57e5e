/*
 * Serves HTTP/1.1 over loopback sockets, with one acceptor thread that hands each accepted
 * connection to a thread of its own. That thread cuts the incoming bytes into requests, passes
 * them to the handler and writes back the answers, until the client leaves, the handler returns
 * nothing or the answer asks for an end. The mutex guards the list of open sockets, which the
 * destructor shuts to wake threads blocked in a read.
 */
#include "support/wire_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

std::string Fixture(const std::string& name) {
    return BesideProgram("fixtures/tls/" + name);
}

SSL_CTX* MakeTls() {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context ||
        SSL_CTX_use_certificate_file(context, Fixture("server.pem").c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, Fixture("server.key").c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("the test certificate cannot be used");
    return context;
}

/// The value of a header in a request's head, or empty text.
std::string HeaderOf(std::string_view head, std::string_view name) {
    const std::string lower = ToLowerAscii(head);
    // The leading line break keeps the name from matching inside another header or in the request
    // line. For "Content-Length", 14 characters, the value begins 17 past the match: two for the
    // break, one for the colon.
    const size_t at = lower.find("\r\n" + ToLowerAscii(name) + ":");
    if (at == std::string::npos) return "";
    const size_t begin = at + name.size() + 3;
    return std::string(Trim(head.substr(begin, head.find("\r\n", begin) - begin)));
}

}  // namespace

/// One connection, plain or under TLS.
class WireServer::Stream {
public:
    Stream(int socket, SSL* tls) : socket_(socket), tls_(tls) {}
    ~Stream() {
        if (tls_) SSL_free(tls_);
    }

    int Socket() const { return socket_; }
    bool Open() { return !tls_ || SSL_accept(tls_) == 1; }
    long Read(char* buffer, int room) {
        return tls_ ? SSL_read(tls_, buffer, room) : ::recv(socket_, buffer, room, 0);
    }
    void Write(std::string_view data) {
        while (!data.empty()) {
            const long sent = tls_ ? SSL_write(tls_, data.data(), static_cast<int>(data.size()))
                                   : ::send(socket_, data.data(), data.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            data.remove_prefix(static_cast<size_t>(sent));
        }
    }
    // Sends TLS's closing alert. A plain connection needs nothing here, as closing the socket in
    // Serve ends it.
    void Close() {
        if (tls_) SSL_shutdown(tls_);
    }

    /// The next request, or none when the connection has ended.
    std::optional<Request> Next() {
        // Bytes past the end of this request stay in pending_ for the next call, since one read
        // may bring parts of two requests.
        size_t end;
        while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return std::nullopt;
        const std::string head = pending_.substr(0, end);
        // The "0" in front turns a missing header into a length of 0, where stoul would throw on
        // empty text; "12" becomes "012", still 12 in base ten.
        const size_t length = std::stoul("0" + HeaderOf(head, "Content-Length"));
        while (pending_.size() < end + 4 + length)
            if (!Fill()) return std::nullopt;
        const size_t space = head.find(' ');
        Request request{head.substr(0, space), head.substr(space + 1, head.find(' ', space + 1) - space - 1),
                        pending_.substr(end + 4, length)};
        pending_.erase(0, end + 4 + length);
        return request;
    }

private:
    bool Fill() {
        char buffer[16384];
        const long got = Read(buffer, sizeof buffer);
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(got));
        return true;
    }

    int socket_;
    SSL* tls_;
    std::string pending_;
};

WireServer::WireServer(Handler handler, Scheme scheme) : handler_(std::move(handler)) {
    if (scheme == Scheme::Https) tls_ = MakeTls();
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    // Port 0 lets the system pick a free one, and getsockname then overwrites the structure with
    // the port picked.
    socklen_t size = sizeof where;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&where), size) != 0 ||
        ::listen(listener_, SOMAXCONN) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &size) != 0)
        throw std::runtime_error("the test server cannot listen");
    address_ =
        fmt::format("{}://127.0.0.1:{}", scheme == Scheme::Https ? "https" : "http", ntohs(where.sin_port));
    // Started last, because the thread reads the listener and the TLS context set up above.
    acceptor_ = std::thread([this] { Accept(); });
}

WireServer::~WireServer() {
    // Set before the listener is shut, so that the acceptor, woken by the failed accept, sees it
    // and leaves its loop.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    {
        const std::lock_guard lock(mutex_);
        // Shut but not closed: a blocked read returns, and the connection's own thread still
        // closes the descriptor.
        for (const int socket : open_) ::shutdown(socket, SHUT_RDWR);
    }
    // The lock is released by now, as each thread takes it on its way out. The list itself can no
    // longer grow, the acceptor having been joined.
    for (std::thread& thread : threads_) thread.join();
    ::close(listener_);
    if (tls_) SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
}

std::string WireServer::Certificate() {
    return Fixture("server.pem");
}

void WireServer::Accept() {
    while (!stopping_) {
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        ++connections_;
        SSL* tls = nullptr;
        if (tls_) {
            tls = SSL_new(static_cast<SSL_CTX*>(tls_));
            SSL_set_fd(tls, socket);
        }
        const std::lock_guard lock(mutex_);
        open_.push_back(socket);
        threads_.emplace_back([this, socket, tls] { Serve(std::make_unique<Stream>(socket, tls)); });
    }
}

void WireServer::Serve(std::unique_ptr<Stream> stream) {
    bool keep = stream->Open();
    while (keep) {
        const std::optional<Request> request = stream->Next();
        if (!request) break;
        const std::optional<Answer> answer = handler_(*request);
        if (!answer) break;
        std::string head =
            fmt::format("HTTP/1.1 {} -\r\nContent-Length: {}\r\nContent-Type: application/octet-stream\r\n",
                        answer->status, answer->body.size());
        if (!answer->location.empty()) head += "Location: " + answer->location + "\r\n";
        if (answer->cutAfter) {
            // The head still announces the whole body, so the client can tell that it was cut
            // short: a body of 10 bytes cut after 4 says 10 and brings 4.
            stream->Write(head + "\r\n" + answer->body.substr(0, *answer->cutAfter));
            break;
        }
        stream->Write(head + "\r\n" + answer->body);
        if (answer->thenClose) {
            stream->Close();
            keep = false;
        }
    }
    const int socket = stream->Socket();
    stream.reset();
    {
        const std::lock_guard lock(mutex_);
        // Taken off the list before the close, or the destructor could shut a descriptor whose
        // number the system has since given to something else.
        std::erase(open_, socket);
    }
    ::close(socket);
    ++closed_;
}

}  // namespace engine
