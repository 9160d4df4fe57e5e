/*
 * Checks how a bundle address becomes a loader, fed either from a file in the data folder or from
 * a download off the sandbox server. The fixture asks through GetCachedWWW, steps the engine until
 * the loader is done, and compares the content with the cached file and with the number of
 * requests the server saw. That number tells a cache hit from a download, since both give the same
 * bytes.
 */
#include "scripting/cached_downloader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sandbox/sandbox.h"
#include "scripting/network_assets_manager.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

class BundleCache : public EngineTest {
protected:
    BundleCache() {
        NetworkAssetsManager::Instance();
        Step();
    }

    /// Loads the address as the doll loader does, and gives what the loader held.
    std::optional<Bytes> Load() {
        const std::shared_ptr<UrlLoader> loader = CachedDownloader::GetCachedWWW(address);
        Step(2);
        EXPECT_TRUE(loader->IsDone());
        // A failed load gives nullopt, which keeps it apart from a load that succeeds with no
        // bytes.
        return loader->Failed() ? std::nullopt : std::optional(loader->Content());
    }
    size_t Downloads() const { return server.Requests(path).size(); }
    void WrittenHoursAgo(double hours) {
        // The file clock has a duration type of its own, so fractional hours are cast to it before
        // they are subtracted.
        const auto ago = std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
            std::chrono::duration<double, std::ratio<3600>>(hours));
        std::filesystem::last_write_time(CachedDownloader::CachePath(address),
                                         std::filesystem::file_time_type::clock::now() - ago);
    }

    sandbox::Sandbox server;
    const std::string path = "upload/floor_1.png";
    const std::string address = server.Url() + "/" + path;
};

TEST_F(BundleCache, KeepsADownloadAsItCameAndReadsItBackWhileFresh) {
    const std::optional<Bytes> downloaded = Load();
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(ReadFile(CachedDownloader::CachePath(address)), downloaded);

    // The file stays fresh somewhere up to between 299 and 301 hours: at 299 the count stays at
    // the first download, at 301 a second one is made.
    const std::pair<double, size_t> ages[] = {{299, 1}, {301, 2}};
    for (const auto& [hours, downloads] : ages) {
        WrittenHoursAgo(hours);
        EXPECT_EQ(Load(), downloaded);
        EXPECT_EQ(Downloads(), downloads) << hours << " hours";
    }
    // Of the three loads, only the one at 299 hours came from the file, hence one line.
    EXPECT_EQ(log.Take("TRYING FROM CACHE " + address), 1);
}

TEST_F(BundleCache, AFileThatDoesNotLoadFailsOnceAndIsGone) {
    const std::string file = CachedDownloader::CachePath(address);
    WriteFileAtomically(file, "");
    // Growing the empty file to one byte over the limit avoids writing that many bytes.
    std::filesystem::resize_file(file, UrlLoader::kMostBytes + 1);  // Longer than any bundle may be.
    EXPECT_FALSE(Load());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(Load());
    // The one request belongs to the second load, so the refused file did not fall back to a
    // download within the first.
    EXPECT_EQ(Downloads(), 1u);
    EXPECT_EQ(log.Take("WWW ERROR"), 1);
}

TEST_F(BundleCache, AFailedDownloadSavesNothing) {
    server.Inject(path, sandbox::Fault::HttpStatus(500));
    EXPECT_FALSE(Load());
    EXPECT_FALSE(std::filesystem::exists(CachedDownloader::CachePath(address)));
    // A bare path without a scheme fails like the dropped download, and the two failures make up
    // the two log lines below.
    const std::shared_ptr<UrlLoader> local = CachedDownloader::GetCachedWWW("/etc/hostname");
    Step();
    EXPECT_TRUE(local->Failed());
    EXPECT_EQ(log.Take("WWW ERROR"), 2);
}

TEST_F(BundleCache, AsksForOneBundleAtOnceShareOneDownloadAndItsFailure) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "arriving");
        // Without this the second pass would be served from the file that the first one saved, and
        // the injected failure would not be met.
        std::filesystem::remove(CachedDownloader::CachePath(address));
        const size_t before = Downloads();
        if (fails) server.Inject(path, sandbox::Fault::HttpStatus(500));
        // Both asks come before any frame is stepped, so the second finds the first still under
        // way.
        const auto first = CachedDownloader::GetCachedWWW(address),
                   second = CachedDownloader::GetCachedWWW(address);
        Step(2);
        ASSERT_TRUE(first->IsDone() && second->IsDone());
        EXPECT_EQ(first->Failed(), fails);
        EXPECT_EQ(second->Failed(), fails);
        EXPECT_TRUE(second->Content() == first->Content());
        EXPECT_EQ(Downloads(), before + 1);
    }
    EXPECT_TRUE(Load()) << "a failure is not joined afterwards";
}

TEST_F(BundleCache, NamesAFileByTheKeyOfItsAddress) {
    const std::string folder = dataDir.Path() + "/";
    EXPECT_EQ(CachedDownloader::CachePath("abc"), folder + "416611830849");
    // A negative key is used as it is, so a file name may begin with a minus sign.
    EXPECT_EQ(CachedDownloader::CachePath("http://127.0.0.1:18080/upload/banner_1.png?v=2"),
              folder + "-400165933");
    // The .mp3 ending is kept after the key, while the .png address above gets a bare key.
    EXPECT_EQ(CachedDownloader::CachePath("http://h/song.mp3"),
              folder + NetworkAssetsManager::GetKey("http://h/song.mp3") + ".mp3");
}

}  // namespace
}  // namespace morvelle
