#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/picture.h"
#include "engine/core/routine.h"
#include "engine/platform/http.h"

namespace engine {

/// Loads a "file://" or network address, from its construction on:
///
///     UrlLoader loader(address);
///     co_await loader.Done();
///     if (!loader.Failed()) Keep(loader.Content());
///
/// What follows "file://" is a path as it stands. A loader that goes away gives up its download.
class UrlLoader : public Object {
public:
    static constexpr size_t kMostBytes = size_t{64} << 20;

    explicit UrlLoader(const std::string& address, size_t mostBytes = kMostBytes);
    ~UrlLoader() override { request_.Abort(); }

    /// A file is done at once.
    bool IsDone() const { return done_; }
    auto Done() const {
        return Until([this] { return done_; });
    }

    /// No such file, no answer, or an unsuccessful status.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const Bytes& Content() const { return content_; }
    std::optional<Picture> ToPicture() const { return Picture::Decode(content_); }

private:
    void ReadLocal(const std::string& path, size_t mostBytes);
    void Receive(const HttpResponse& response);

    HttpHandle request_;
    bool done_ = false;
    Bytes content_;
    std::string error_;
};

}  // namespace engine
