#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace morvelle::sandbox {

struct HttpRequest {
    bool isPost = false;
    std::string path;  ///< Decoded, without the leading slash and the query.
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    bool drop = false;  ///< Close the connection in place of sending the body.
};

/// HTTP on the loopback interface alone.
class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// Takes the port, or a free one for 0. Throws when it cannot.
    explicit HttpServer(int port);
    /// Waits for the requests under way.
    ~HttpServer();

    const std::string& Url() const { return url_; }
    /// `handler` runs on several threads at once.
    void Serve(Handler handler);

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    std::string url_;
    std::thread thread_;
};

}  // namespace morvelle::sandbox
