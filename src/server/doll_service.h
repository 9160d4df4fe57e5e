#pragma once

#include "engine/assets/json.h"
#include "engine/core/callback.h"
#include "engine/platform/http.h"
#include "frame/singleton.h"
#include "server/body_codec.h"
#include "server/records/wire.h"

namespace morvelle {

/// The transport: each send is one encrypted POST, with no queue and no retries. Exactly one of a send's two
/// callbacks runs, in a later frame. Screens go through `DollServiceManager`.
class DollService : public Pattern::NonMonoSingleton<DollService> {
public:
    /// No answer came, or none that could be read. Any other network error is an HTTP status.
    static constexpr int noResponseErrorCode = -1;

    DollService();

    /// Chooses the servers and the logging by the app's version, and fills the common header.
    void Init();
    void SetResUrl(std::string resUrl) { serverResourceAddress = std::move(resUrl); }
    /// The address of an uploaded picture or bundle.
    std::string GetFullPath(const std::string& fileName) const;

    template <class Request, class Response = typename Request::Response>
    HttpHandle SendRequest(Request request, Callback<const std::type_identity_t<Response>&> callback,
                           Callback<int> networkErrorCallback) {
        request.comHeader = StampHeader();
        const auto read = [callback](const std::string& text) { callback(FromJson<Response>(text)); };
        return Post(PathOf<Request>(), ToJson(request), read, networkErrorCallback);
    }

    /// Sends the text of a JSON object. Throws `JsonError` when it is none, or has a "comHeader" already.
    HttpHandle SendRequest1(const std::string& path, std::string_view request,
                            Callback<const std::string&> callback, Callback<double> networkErrorCallback);

    std::string AESEncryptToBytes(std::string_view data) const { return codec_.Encode(data); }
    std::string AESDecrypt(std::string_view data) const { return codec_.Decode(data); }

    std::string serverApiAddress;
    std::string serverResourceAddress;
    std::string channel;
    bool logEnabled = false;
    ComHeader comHeader;

private:
    /// Takes an answer's text, and throws `JsonError` when it is not what was asked for.
    using Reader = std::function<void(const std::string&)>;

    const ComHeader& StampHeader();
    HttpHandle Post(const std::string& path, const std::string& json, Reader read,
                    std::function<void(int)> fail);
    bool ReadBody(const std::string& path, std::string_view body, const Reader& read) const;

    BodyCodec codec_;
};

}  // namespace morvelle
