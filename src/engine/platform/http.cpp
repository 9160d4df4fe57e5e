#include "engine/platform/http.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {

struct HttpTransfer {
    HttpTransfer(CURLM* multi, HttpRequest sent, Callback<const HttpResponse&> completion);
    ~HttpTransfer() { Release(); }

    bool IsUnderWay() const { return easy != nullptr; }
    void Finish(CURLcode result);
    void Fail(std::string reason);
    void Release();
    static size_t Receive(char* data, size_t, size_t length, void* self);

    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpResponse response;
    Callback<const HttpResponse&> onDone;
    bool pending = true;
};

HttpTransfer::HttpTransfer(CURLM* multi, HttpRequest sent, Callback<const HttpResponse&> completion)
    : multi(multi), request(std::move(sent)), onDone(std::move(completion)) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (request.body) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) Fail("the request could not be started");
}

size_t HttpTransfer::Receive(char* data, size_t, size_t length, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    if (length > transfer.request.mostBytes - transfer.response.body.size()) return 0;
    transfer.response.body.append(data, length);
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

void HttpTransfer::Fail(std::string reason) {
    response = {.error = std::move(reason)};
    Release();
}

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

void HttpHandle::Abort() const {
    const auto transfer = transfer_.lock();
    if (transfer && std::exchange(transfer->pending, false)) transfer->Fail("aborted");
}

Http::Http() : multi_(curl_multi_init()) {}

Http::~Http() {
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

HttpHandle Http::Send(HttpRequest request, Callback<const HttpResponse&> onDone) {
    HttpHandle handle(transfers_.emplace_back(
        std::make_shared<HttpTransfer>(multi_, std::move(request), std::move(onDone))));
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
        transfer->pending = false;
        transfer->onDone(transfer->response);
    }
}

void Http::WaitForWorld() {
    while (Pump() && (!answersCanCome_ || answersCanCome_()))
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
}

}  // namespace engine
