/*
 * Fetches an address into memory, either from a local file within the constructor or through the
 * HTTP client with a later callback. Both ways set the done flag and leave either content or an
 * error text.
 */
#include "engine/platform/url_loader.h"

#include <filesystem>

namespace engine {

UrlLoader::UrlLoader(const std::string& address, size_t mostBytes) {
    constexpr std::string_view kFileScheme = "file://";
    if (address.starts_with(kFileScheme)) {
        ReadLocal(address.substr(kFileScheme.size()), mostBytes);
    } else {
        request_ = Use<Http>().Send({.url = address, .timeoutSeconds = 120, .mostBytes = mostBytes},
                                    {this, &UrlLoader::Receive});
    }
}

void UrlLoader::ReadLocal(const std::string& path, size_t mostBytes) {
    done_ = true;
    std::error_code problem;
    // The size is asked before reading, so a file over the limit is never loaded.
    const auto size = std::filesystem::file_size(path, problem);
    if (problem) {
        error_ = problem.message();
    } else if (size > mostBytes) {
        error_ = "the file is too long";
    } else if (auto content = ReadFile(path)) {
        content_ = std::move(*content);
    } else {
        error_ = "the file cannot be read";
    }
}

void UrlLoader::Receive(const HttpResponse& response) {
    done_ = true;
    if (response.IsSuccess()) {
        content_ = response.body;
    } else {
        // A status such as 404 is reported by number; without one, the transfer's own reason is
        // used.
        error_ = response.Arrived() ? fmt::format("HTTP status {}", response.status) : response.error;
    }
}

}  // namespace engine
