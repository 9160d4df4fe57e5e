#include "scripting/cached_downloader.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "scripting/network_assets_manager.h"

namespace morvelle {
namespace {

/// A bundle's bytes are bounded like anything else downloaded.
constexpr size_t kMostBundleBytes = size_t{64} << 20;

/// The downloads still to be written, by their file, which a second ask for the same bundle joins rather
/// than downloading it again, as a machine left and entered again while it loads would.
std::map<std::string, std::weak_ptr<UrlLoader>>& Unwritten() {
    static std::map<std::string, std::weak_ptr<UrlLoader>> downloads;
    return downloads;
}
/// Those files whose caller has already discarded the bytes.
std::set<std::string>& Discarded() {
    static std::set<std::string> paths;
    return paths;
}

/// Waits with the caller, then keeps a fresh download or drops a cached file that did not load.
Routine KeepOrDrop(std::shared_ptr<UrlLoader> loader, std::string source, std::string path, bool fromCache) {
    co_await loader->Done();
    if (!fromCache) Unwritten().erase(path);
    // The caller may have been resumed first and found that the bytes are of no use.
    if (Discarded().erase(path)) co_return;
    if (loader->Failed()) {
        std::error_code ignored;
        if (fromCache) std::filesystem::remove(path, ignored);
        Log::Warning("WWW ERROR {}", loader->Error());
    } else if (!fromCache) {
        Log::Info("SAVING DOWNLOAD  {} to {}", source, path);
        try {
            WriteFileAtomically(path, loader->Content());
        } catch (const std::runtime_error& error) {
            Log::Warning("WWW ERROR {}", error.what());
            co_return;
        }
        Log::Info("SAVING DONE  {} to {}", source, path);
    } else {
        Log::Info("SUCCESS CACHE LOAD OF {}", source);
    }
}

}  // namespace

std::int64_t CachedDownloader::GetInt64HashCode(std::string_view text) {
    return NetworkAssetsManager::GetInt64HashCode(text);
}

std::string CachedDownloader::CachePath(const std::string& address) {
    return Engine::Get().config.dataDir + "/" + std::to_string(GetInt64HashCode(address)) +
           (address.ends_with(".mp3") ? ".mp3" : "");
}

void CachedDownloader::Discard(const std::string& address) {
    const std::string path = CachePath(address);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (Unwritten().contains(path)) Discarded().insert(path);
}

bool CachedDownloader::CheckFileOutOfDate(const std::string& path) {
    using namespace std::chrono;
    std::error_code unreadable;
    const auto stamp = std::filesystem::last_write_time(path, unreadable);
    if (unreadable) return true;
    const auto written = std::filesystem::file_time_type::clock::to_sys(stamp);
    const auto now = system_clock::time_point(milliseconds(Time().Calendar().unixMilliseconds));
    return duration<double, std::ratio<3600>>(now - written).count() > kFreshHours;
}

std::shared_ptr<UrlLoader> CachedDownloader::GetCachedWWW(const std::string& address) {
    const std::string path = CachePath(address);
    if (const auto underWay = Unwritten().find(path); underWay != Unwritten().end())
        if (std::shared_ptr<UrlLoader> joined = underWay->second.lock()) return joined;
    std::error_code missing;
    const bool fromCache = std::filesystem::is_regular_file(path, missing) && !CheckFileOutOfDate(path);
    std::string source = address;
    if (fromCache) {
        source = "file://" + path;
        Log::Info("TRYING FROM CACHE {}  file {}", address, source);
    } else if (!NetworkAssetsManager::IsWebAddress(address)) {
        // Fails the way a dead link would: the empty path names no file.
        Log::Warning("{} is not an http or https address", address);
        source = "file://";
    }
    auto loader = std::make_shared<UrlLoader>(source, kMostBundleBytes);
    if (!fromCache) Unwritten()[path] = loader;
    if (const Handle<NetworkAssetsManager> host = NetworkAssetsManager::Instance())
        host->StartRoutine(KeepOrDrop(loader, source, path, fromCache));
    return loader;
}

}  // namespace morvelle
