#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"

namespace engine {

struct HttpRequest {
    std::string url;            ///< http or https; any other scheme fails.
    std::optional<Bytes> body;  ///< With a body the request is a POST, without one a GET.
    std::string contentType;
    double timeoutSeconds = 30;           ///< Of real time, for the whole exchange.
    size_t mostBytes = size_t{64} << 20;  ///< A longer answer counts as none.
};

struct HttpResponse {
    int status = 0;  ///< 0 when no answer came: no connection, a time-out, an abort.
    Bytes body;
    std::string error;  ///< Why no answer came.

    bool Arrived() const { return status != 0; }
    bool IsSuccess() const { return (status >= 200 && status < 300) || status == 304; }
};

struct HttpTransfer;

/// Refers to a request that was sent. It may be dropped, copied, or kept beyond the answer.
class HttpHandle {
public:
    HttpHandle() = default;
    explicit HttpHandle(std::weak_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}

    /// True until the request is aborted or its completion begins.
    bool IsPending() const;
    /// A pending request completes in the next frame, without an answer.
    void Abort() const;

private:
    std::weak_ptr<HttpTransfer> transfer_;
};

/// The HTTP client. Certificates are verified. Redirects are followed for GET only, and from an https address
/// to https alone. A POST's body leaves once at most: a request whose connection dies after the body went
/// fails without an answer rather than going again, since the server may have acted on it.
class Http : public System {
public:
    Http();
    ~Http() override;

    /// `onDone` runs once, at the beginning of a later frame. The request goes on if its owner does not.
    HttpHandle Send(HttpRequest request, Callback<const HttpResponse&> onDone);
    /// Verifies certificates against this file alone in place of the system's, as for a test's own server.
    void TrustOnly(std::string certificatesFile) { certificates_ = std::move(certificatesFile); }
    /// Whether any completion is still to come.
    bool IsBusy() const { return !transfers_.empty(); }
    /// The addresses of the requests whose completion is still to come.
    std::vector<std::string> InFlight() const;

    void OnBeginFrame() override;
    void WaitForWorld() override;
    /// Ends a wait for the world early once this says that no answer is to be had for now, as while a
    /// test's server holds a request back.
    void WaitOnlyWhile(std::function<bool()> answersCanCome) { answersCanCome_ = std::move(answersCanCome); }

private:
    /// Moves the transfers on without blocking, and tells whether any is still under way.
    bool Pump();

    void* multi_;
    std::function<bool()> answersCanCome_;
    std::string certificates_;
    std::vector<std::shared_ptr<HttpTransfer>> transfers_;  ///< In the order they were sent.
};

}  // namespace engine
