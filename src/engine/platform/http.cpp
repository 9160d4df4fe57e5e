/*
 * Sends HTTP requests through one libcurl multi handle and delivers each answer by callback at the
 * beginning of a frame. Sending builds a transfer that owns its easy handle and sets curl going at
 * once; pumping then moves the network on without blocking and records results, but calls no one.
 * Completions run from the frame hook alone, after finished transfers have left the list. The
 * handles given to callers hold weak pointers, so they neither keep a transfer alive nor dangle. A
 * transfer's easy handle is null once its result is settled, while its pending flag falls only on
 * abort or just before its completion.
 */
#include "engine/platform/http.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/strings.h"

namespace engine {

// One request from sending to completion. It must stay at one address, since curl holds `this` as
// callback data and as private pointer; the shared pointer that owns it sees to that.
struct HttpTransfer {
    HttpTransfer(CURLM* multi, HttpRequest sent, Callback<const HttpResponse&> completion,
                 const std::string& certificates);
    ~HttpTransfer() { Release(); }

    bool IsUnderWay() const { return easy != nullptr; }
    void Finish(CURLcode result);
    void Fail(std::string reason);
    void Release();
    static size_t Receive(char* data, size_t, size_t length, void* self);
    static size_t HandOverBody(char* buffer, size_t, size_t room, void* self);
    // Failing here makes curl give up the transfer when it wants to rewind the body.
    static int RefuseRewind(void*, curl_off_t, int) { return CURL_SEEKFUNC_FAIL; }

    // Borrowed from Http, which must outlive the transfer because Release still uses it.
    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpResponse response;
    Callback<const HttpResponse&> onDone;
    // Offset of the first byte of the body that curl has not taken yet.
    size_t bodySent = 0;
    // Stays true after the network part ends, until the completion begins, so an answer already
    // received can still be aborted.
    bool pending = true;
};

namespace {

/// A redirect never leaves https once there: a picture or a bundle asked for over https must not come
/// over plain http.
const char* RedirectProtocols(std::string_view url) {
    return ToLowerAscii(url.substr(0, 8)) == "https://" ? "https" : "http,https";
}

}  // namespace

HttpTransfer::HttpTransfer(CURLM* multi, HttpRequest sent, Callback<const HttpResponse&> completion,
                           const std::string& certificates)
    : multi(multi), request(std::move(sent)), onDone(std::move(completion)) {
    // Left unset, curl uses its default certificates.
    if (!certificates.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, certificates.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl reads a time-out of 0 as no limit, so a tiny value must not round down to it: 0.0004
    // seconds becomes 0 and is raised to 1 millisecond.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
    // Keeps curl from using signals for time-outs, which would disturb a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Lets Pump get from curl's message back to this object.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (request.body) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // The body is handed over by a function with no way back, since the client would send it again
        // on a fresh connection when a kept one dies before its answer: the server may have acted on it
        // already, and a play would be paid twice. Such a request fails as one without an answer.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl needs the length beforehand to announce it, as the read function only yields
        // pieces.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &HandOverBody);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &RefuseRewind);
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(request.url));
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    }
    // A failure here is kept as the response, so the caller still hears of it through the usual
    // completion.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) Fail("the request could not be started");
}

// Returning less than `length` makes curl stop with CURLE_WRITE_ERROR, which Finish reports as too
// long. The subtraction cannot wrap, as the body never grows past the limit. With a limit of 10
// and 8 bytes held, a piece of 3 is refused and one of 2 is taken.
size_t HttpTransfer::Receive(char* data, size_t, size_t length, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    if (length > transfer.request.mostBytes - transfer.response.body.size()) return 0;
    transfer.response.body.append(data, length);
    return length;
}

// Copies the next piece of the body: 10 bytes with room for 4 leave as 4, 4 and 2, and a further
// call would return 0, which means the end to curl.
size_t HttpTransfer::HandOverBody(char* buffer, size_t, size_t room, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::string_view rest = std::string_view(*transfer.request.body).substr(transfer.bodySent);
    const size_t length = std::min(room, rest.size());
    std::copy_n(rest.data(), length, buffer);
    transfer.bodySent += length;
    return length;
}

void HttpTransfer::Finish(CURLcode result) {
    if (result == CURLE_WRITE_ERROR) return Fail("the answer is too long");
    if (result != CURLE_OK) return Fail(curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    Release();
}

// Replaces the whole response, so a partly received body is dropped and the status is 0.
void HttpTransfer::Fail(std::string reason) {
    response = {.error = std::move(reason)};
    Release();
}

// May be called repeatedly, since `easy` is null after the first time. The handle leaves the multi
// handle before it is cleaned up, and the header list is freed last because curl uses it without
// copying.
void HttpTransfer::Release() {
    if (!easy) return;
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(std::exchange(easy, nullptr));
    curl_slist_free_all(headers);
}

bool HttpHandle::IsPending() const {
    const auto transfer = transfer_.lock();
    return transfer && transfer->pending;
}

// Clearing the flag first makes a second abort do nothing. The completion is not called here; it
// comes with the next OnBeginFrame, or later in the batch that one is already delivering.
void HttpHandle::Abort() const {
    const auto transfer = transfer_.lock();
    if (transfer && std::exchange(transfer->pending, false)) transfer->Fail("aborted");
}

Http::Http() : multi_(curl_multi_init()) {}

Http::~Http() {
    // The transfers go first, as their release needs the multi handle. Their completions are not
    // called.
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

HttpHandle Http::Send(HttpRequest request, Callback<const HttpResponse&> onDone) {
    HttpHandle handle(transfers_.emplace_back(
        std::make_shared<HttpTransfer>(multi_, std::move(request), std::move(onDone), certificates_)));
    // Now rather than in the next frame, which may never come: a screen reports a left game as the app quits.
    Pump();
    return handle;
}

bool Http::Pump() {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value, because Finish removes the easy handle and the message
        // does not outlive that.
        transfer->Finish(message->data.result);
    }
    return std::ranges::any_of(transfers_, &HttpTransfer::IsUnderWay);
}

void Http::OnBeginFrame() {
    if (transfers_.empty()) return;
    Pump();

    // Taken out first, because a completion may send further requests.
    std::vector<std::shared_ptr<HttpTransfer>> finished;
    std::erase_if(transfers_, [&](const auto& transfer) {
        if (!transfer->IsUnderWay()) finished.push_back(transfer);
        return !transfer->IsUnderWay();
    });
    for (const auto& transfer : finished) {
        // From here on an abort has no effect, even from inside the completion. A completion can
        // still abort a later one of this batch, which then receives "aborted" in place of its
        // answer.
        transfer->pending = false;
        transfer->onDone(transfer->response);
    }
}

std::vector<std::string> Http::InFlight() const {
    std::vector<std::string> urls;
    for (const auto& transfer : transfers_) urls.push_back(transfer->request.url);
    return urls;
}

void Http::WaitForWorld() {
    // The poll sleeps for at most 100 milliseconds, so the condition is asked again even while the
    // network is silent. Completions still wait for OnBeginFrame.
    while (Pump() && (!answersCanCome_ || answersCanCome_()))
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
}

}  // namespace engine
