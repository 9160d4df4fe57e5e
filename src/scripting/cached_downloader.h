#pragma once

#include <memory>

#include "engine/platform/url_loader.h"
#include "frame/prelude.h"

namespace morvelle {

/// Keeps the doll bundles that machines download for 300 hours in the persistent data folder, exactly as
/// they came, so that entering a machine again reads them from the device.
///
///     const std::shared_ptr<UrlLoader> bundle = CachedDownloader::GetCachedWWW(address);
///     co_await bundle->Done();
///
/// The file is written after the loader is done, so a caller must not count on it then.
class CachedDownloader {
public:
    static constexpr double kFreshHours = 300.0;

    /// The loader has started, from the cached file when it is fresh, else from the address; an ask while
    /// the same address downloads gets that download's loader. Addresses other than http and https fail,
    /// since they come from the server.
    static std::shared_ptr<UrlLoader> GetCachedWWW(const std::string& address);
    static std::int64_t GetInt64HashCode(std::string_view text);
    /// Whether the file was last written more than 300 hours before the calendar's now, or cannot be asked.
    static bool CheckFileOutOfDate(const std::string& path);
    /// Forgets the bytes of an address that proved to be no bundle: its file is deleted, or not written when
    /// the download has just finished, so that the next visit downloads them again.
    static void Discard(const std::string& address);
    /// Where the bundle of an address is kept.
    static std::string CachePath(const std::string& address);
};

}  // namespace morvelle
