/*
 * Carries requests to the server in encrypted form and turns each reply back into text for its
 * reader. `Init` picks the addresses and fills the common header, so it must run before the first
 * send. `SendRequest` and `SendRequest1` stamp that header and meet in `Post`, whose completion
 * either reads the body or reports a failure code.
 */
#include "server/doll_service.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "app/build_settings.h"
#include "engine/platform/device.h"
#include "host/android_call.h"
#include "server/logged_form.h"

namespace morvelle {
namespace {

constexpr double kTimeoutSeconds = 30;

/// The MD5 of the first signing certificate, which is how the server knows the package. Empty without one.
std::string SignatureDigest() {
    const std::vector<Bytes>& signatures = Use<Device>().signatures;
    if (signatures.empty()) return "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_Digest(signatures[0].data(), signatures[0].size(), digest, &size, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    std::string digits;
    // Two digits a byte, with the leading zero kept: 0x0A gives "0A", and the 16 bytes of an MD5
    // give 32 characters.
    for (unsigned i = 0; i < size; ++i) digits += fmt::format("{:02X}", digest[i]);
    return digits;
}

}  // namespace

DollService::DollService() : codec_(Settings().aesKey, Settings().aesIv) {}

void DollService::Init() {
    const EngineConfig& app = Engine::Get().config;
    logEnabled = app.appVersion == "0.8.788" || app.appVersion == "8.8.788";
    // The two tests overlap in one version: "0.8.788" logs and uses the test pair, "8.8.788" logs
    // against the normal addresses, and "0.0.0" uses the test pair without logging.
    const bool useTestPair = app.appVersion == "0.0.0" || app.appVersion == "0.8.788";
    serverApiAddress = useTestPair ? Settings().testApiAddress : Settings().apiAddress;
    serverResourceAddress = useTestPair ? Settings().testResourceAddress : Settings().resourceAddress;

    channel = AndroidCall::AndroidCallIns()->GetChannel();
    // `localTimestamp` is left out, as `StampHeader` sets it for each send.
    comHeader = {.protoVer = "1002",
                 .projectId = channel,
                 .appPackageName = app.packageId,
                 .appSignature = SignatureDigest(),
                 .appName = "Morvelle",
                 .appVersionName = app.appVersion,
                 .os = "android"};
}

std::string DollService::GetFullPath(const std::string& fileName) const {
    return serverResourceAddress + "/upload/" + fileName;
}

HttpHandle DollService::SendRequest1(const std::string& path, std::string_view request,
                                     Callback<const std::string&> callback,
                                     Callback<double> networkErrorCallback) {
    Json body = ParseJson(request);
    if (!body.is_object() || body.contains("comHeader"))
        throw JsonError("a request must be a JSON object without a \"comHeader\"");
    // The header is parsed again so that it nests as an object, not as a quoted string.
    body["comHeader"] = ParseJson(ToJson(StampHeader(), AbsentMembers::WriteNull));
    return Post(path, DumpJson(body), callback, networkErrorCallback);
}

const ComHeader& DollService::StampHeader() {
    comHeader.localTimestamp = Time().Calendar().unixMilliseconds;
    return comHeader;
}

HttpHandle DollService::Post(const std::string& path, const std::string& json, Reader read,
                             std::function<void(int)> fail) {
    if (logEnabled) Log::Info("{} 请求:{}", path, LoggedForm(json));
    // Captures by value, because it runs after `Post` has returned.
    const auto complete = [=, this](const HttpResponse& response) {
        if (!response.IsSuccess()) {
            // A 404 fails with 404 and a missing reply with -1; a successful status with an
            // unreadable body also gives -1, below.
            fail(response.Arrived() ? response.status : noResponseErrorCode);
        } else if (!ReadBody(path, response.body, read)) {
            fail(noResponseErrorCode);
        }
    };
    // The service lasts as long as the engine that runs the completion.
    return Use<Http>().Send({.url = serverApiAddress + "/" + path,
                             .body = AESEncryptToBytes(json),
                             .contentType = "application/octet-stream",
                             .timeoutSeconds = kTimeoutSeconds,
                             .mostBytes = BodyCodec::kMostTextBytes},
                            Callback<const HttpResponse&>::Unowned(complete));
}

bool DollService::ReadBody(const std::string& path, std::string_view body, const Reader& read) const {
    try {
        const std::string text = AESDecrypt(body);
        // "a/b" is logged as "b". Without a slash `rfind` gives `npos`, which plus one wraps to 0,
        // so the whole path is logged.
        if (logEnabled) Log::Info("{} 响应:{}", path.substr(path.rfind('/') + 1), LoggedForm(text));
        read(text);
        return true;
    } catch (const std::runtime_error& error) {
        // Logged even when `logEnabled` is off. The false returned next makes `Post` call `fail`.
        Log::Error("Cannot read the answer of {}: {}", path, error.what());
        return false;
    }
}

}  // namespace morvelle
