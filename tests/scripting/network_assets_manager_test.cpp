/*
 * Checks the way a picture takes from address to texture: from memory if it was shown in this run,
 * else from the PNG file named by the address's key, else by download from the sandbox server. The
 * fixture's Ask counts the usable textures handed back, and the server's request count tells where
 * they came from. Memory answers within the call, while file and download need the engine to be
 * stepped. The later tests cover shared and stopped fetches, images that change address, and
 * alpha.
 */
#include "scripting/network_assets_manager.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/ui/image.h"
#include "sandbox/sandbox.h"
#include "support/engine_test.h"

namespace morvelle {
namespace {

using sandbox::Fault;

// The keys were worked out apart from this code, from the rule over UTF-16 units.
TEST(PictureKeys, FollowTheRuleExactly) {
    // The values fit a hash that multiplies by 31 and adds the next unit, taken over each half of
    // the address, with the first half in the upper 32 bits. "abc" splits into "a" and "bc": 97 *
    // 2^32 + (98 * 31 + 99) = 416611827712 + 3137 = 416611830849. A single unit falls in the
    // second half, so "a" is plainly 97. The key -400165933 fits in 32 bits, so nothing of its
    // first half shows in it.
    const std::pair<std::string, std::string> cases[] = {
        {"", "0"},
        {"a", "97"},
        {"abc", "416611830849"},
        {"http://127.0.0.1:18080/upload/banner_1.png", "8207886041184795912"},
        {"http://127.0.0.1:18080/upload/banner_1.png?v=2", "-400165933"},  // The second hash is negative.
        {"娃娃机", "98968932142487"},
        {"😀", "237756504661504"},  // One character, two units.
    };
    for (const auto& [address, key] : cases) EXPECT_EQ(NetworkAssetsManager::GetKey(address), key) << address;
}

class PictureCache : public EngineTest {
protected:
    PictureCache() { Start(); }

    // Begins a new run whose manager has no pictures in memory. The data folder and the server's
    // request counts carry over, which lets a test tell a file read from a download.
    void Start() {
        Restart();
        pictures = NetworkAssetsManager::Instance();
        Step();
    }
    std::string Address(const std::string& path) const { return server.Url() + "/" + path; }
    std::string FileOf(const std::string& address) const {
        return dataDir.Path() + "/NetworkAssets/" + NetworkAssetsManager::GetKey(address) + ".png";
    }
    /// Asks for the picture, and counts the answers in `answers`.
    void Ask(const std::string& address) {
        pictures->SetAsyncTexture(address, Callback<TexturePtr>::Unowned([this](TexturePtr texture) {
                                      // A null or empty texture is not counted, so `answers`
                                      // stands for pictures that could be shown.
                                      if (texture && texture->Size().x > 0) ++answers;
                                  }));
    }
    size_t Downloads(const std::string& path) const { return server.Requests(path).size(); }

    sandbox::Sandbox server;
    Handle<NetworkAssetsManager> pictures;
    int answers = 0;
};

TEST_F(PictureCache, DownloadsOnceKeepsAPngAndAnswersFromMemoryAtOnce) {
    const std::string jpeg = Address("img/heads/01.jpg");
    Ask(jpeg);
    EXPECT_EQ(answers, 0);
    Step(2);
    EXPECT_EQ(answers, 1);
    // The address ends in .jpg, yet the file holds a PNG: a picture in another format is encoded
    // anew before it is kept.
    EXPECT_TRUE(ReadFile(FileOf(jpeg)).value().starts_with("\x89PNG"));

    Ask(jpeg);
    EXPECT_EQ(answers, 2);  // Before the call returned.
    EXPECT_TRUE(pictures->HasTexture(jpeg));
    EXPECT_EQ(Downloads("img/heads/01.jpg"), 1u);
}

TEST_F(PictureCache, KeepsADownloadedPngAsItCame) {
    const std::string png = Address("upload/banner_1.png");
    Ask(png);
    Step(2);
    ASSERT_EQ(answers, 1);
    // Compares with the very file the sandbox serves, so even a lossless second encoding would be
    // noticed.
    const Bytes kept = ReadFile(FileOf(png)).value(),
                served = ReadFile(BesideProgram("sandbox") + "/upload/banner_1.png").value();
    EXPECT_TRUE(kept == served) << "kept " << kept.size() << " bytes of the " << served.size() << " served";
}

// A download that the decoder reads whole but that is not a whole file, cut after its pixels or followed by
// other bytes, is kept as the PNG of its pixels: the file is kept for good, and other readers may be
// stricter.
TEST_F(PictureCache, KeepsADownloadThatIsNoWholePngAsThePngOfItsPixels) {
    const Bytes whole = ReadFile(BesideProgram("sandbox") + "/upload/banner_1.png").value();
    // The closing IEND chunk of a PNG: four zero bytes of length, the type, and a four-byte
    // checksum. The length 12 must be given, since a plain literal would end at its first zero
    // byte.
    constexpr std::string_view kLastChunk("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    ASSERT_TRUE(whole.ends_with(kLastChunk));
    // The three lack the whole last chunk, lack only its final byte, or go on after it. Their
    // pixel data is complete in each case.
    const std::pair<std::string, Bytes> downloads[] = {
        {"upload/cut_after_its_pixels.png", whole.substr(0, whole.size() - kLastChunk.size())},
        {"upload/cut_in_its_last_chunk.png", whole.substr(0, whole.size() - 1)},
        {"upload/followed_by_other_bytes.png", whole + "<html>not found</html>"},
    };
    for (const auto& [path, bytes] : downloads) {
        server.Inject(path, Fault::Answer(bytes));
        Ask(Address(path));
    }
    Step(2);
    ASSERT_EQ(answers, 3);
    const std::optional<Picture> shown = Picture::Decode(whole);
    for (const auto& [path, bytes] : downloads) {
        SCOPED_TRACE(path);
        const Bytes kept = ReadFile(FileOf(Address(path))).value();
        EXPECT_TRUE(kept.starts_with("\x89PNG") && kept.ends_with(kLastChunk));
        // Pixels are compared rather than bytes, because the kept file is a new encoding.
        EXPECT_EQ(Picture::Decode(kept)->pixels, shown->pixels);
    }
}

TEST_F(PictureCache, ANewRunReadsTheFileAndReplacesADamagedOne) {
    const std::string kept = Address("upload/banner_1.png"), damaged = Address("upload/banner_2.png");
    Ask(kept);
    Step(2);
    // From here the first banner exists as a file only, so the next ask for it has to go through
    // the disk.
    Start();
    answers = 0;
    // Written after the restart and before the ask, so the manager meets a file of the right name
    // that does not decode.
    WriteFileAtomically(FileOf(damaged), "not a picture");

    Ask(kept);
    Ask(damaged);
    EXPECT_EQ(answers, 0);
    // One frame more than a plain download gets, as the damaged file is read and given up before
    // its address is fetched.
    Step(3);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(log.Take("Local Image url("), 1);
    // Still the one download of the first run: the new run used the file.
    EXPECT_EQ(Downloads("upload/banner_1.png"), 1u);
    EXPECT_EQ(Downloads("upload/banner_2.png"), 1u);
    EXPECT_TRUE(Picture::Decode(ReadFile(FileOf(damaged)).value()));
}

TEST_F(PictureCache, AFailureIsLoggedAndNeverAnswers) {
    const std::string path = "upload/banner_3.png";
    // The last answer is one byte longer than a picture may be. All four faults use the same path,
    // so the file check below covers them together.
    const std::vector<Fault> faults = {
        Fault::HttpStatus(404), Fault::Drop(), Fault::Garbage(),
        Fault::Answer(std::string(NetworkAssetsManager::kMostPictureBytes + 1, 'x'))};
    for (const Fault& fault : faults) {
        server.Inject(path, fault);
        Ask(Address(path));
        Step(2);
    }
    // Neither a file address, nor another scheme, nor an empty address yields a picture.
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/a.png", ""}) Ask(address);
    Step(2);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(std::filesystem::exists(FileOf(Address(path))));
    // The four faults divide over two messages, which differ only in "n_url" and "url": three of
    // the first and one of the second.
    EXPECT_EQ(log.Take("Image n_url(" + Address(path) + ") is not reachable."), 3);
    EXPECT_EQ(log.Take("Image url(" + Address(path) + ") is not reachable."), 1);
}

TEST_F(PictureCache, AsksForOnePictureAtOnceShareOneFetchAndItsFailure) {
    const std::string banner = Address("upload/banner_4.png");
    std::vector<TexturePtr> got;
    for (int ask = 0; ask < 2; ++ask)
        pictures->SetAsyncTexture(banner,
                                  Callback<TexturePtr>::Unowned([&](TexturePtr t) { got.push_back(t); }));
    Step(2);
    ASSERT_EQ(got.size(), 2u);
    // Both askers hold the same texture object, not two decoded copies.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(Downloads("upload/banner_4.png"), 1u);

    const std::string path = "upload/banner_5.png", failing = Address(path);
    // An injected fault is spent on one request, so the later ask for this address gets the real
    // picture.
    server.Inject(path, Fault::HttpStatus(500));
    Ask(failing);
    Ask(failing);
    Step(2);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Downloads(path), 1u);
    // One line for two askers, since the fetch they share fails once.
    EXPECT_EQ(log.Take("Image n_url(" + failing + ") is not reachable."), 1);
    Ask(failing);  // Not joined to the fetch that failed.
    Step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Downloads(path), 2u);
}

TEST_F(PictureCache, AFetchStoppedBeforeItsAnswerIsNotJoinedByTheNextAsk) {
    const std::string banner = Address("upload/banner_4.png");
    Ask(banner);
    // Stopped before any frame has run, so the request never reaches the server, and the count at
    // the end is 1. The waiting callback is not dropped with the routine, so the next ask must
    // start a new fetch and not wait for the dead one.
    pictures->StopAllRoutines();  // As a script may, or hiding the manager's node does.
    Step(2);
    EXPECT_EQ(answers, 0);
    Ask(banner);
    Step(2);
    EXPECT_EQ(answers, 2) << "the first asker is answered by the new fetch";
    EXPECT_EQ(Downloads("upload/banner_4.png"), 1u);
}

TEST_F(PictureCache, AnImageShowsOnlyItsLatestAddress) {
    Node& cell = Spawn(R"(<Rect name="cell" width="100" height="100"><Image name="icon"/></Rect>)");
    Image& icon = *cell.Find("icon")->Get<Image>();
    // A sprite set beforehand makes it visible whether the image has been touched, and is what it
    // must return to.
    const TexturePtr placeholder = std::make_shared<Texture>(Picture(1, 1));
    icon.sprite = placeholder;

    NetworkAssetsManager::ShowIn(icon, Address("upload/series_1.png"));
    NetworkAssetsManager::ShowIn(icon, Address("upload/series_2.png"));
    EXPECT_EQ(icon.sprite, placeholder);
    Step(2);
    ASSERT_NE(icon.sprite, placeholder);
    // The first picture was fetched and cached too, though a later address had taken its place in
    // the image.
    EXPECT_TRUE(pictures->HasTexture(Address("upload/series_1.png")));

    const TexturePtr second = icon.sprite;
    NetworkAssetsManager::ShowIn(icon, Address("upload/series_1.png"));  // Cached: at once.
    // Shows indirectly that the second picture was on display: had the first one won, asking for
    // it again would leave the sprite unchanged.
    EXPECT_NE(icon.sprite, second);
    // A blank address counts as no picture and brings the sprite from before the first ShowIn
    // back.
    NetworkAssetsManager::ShowIn(icon, " ");
    EXPECT_EQ(icon.sprite, placeholder);
}

TEST_F(PictureCache, OnlyTheArgb32FormKeepsSoftAlpha) {
    Picture soft(2, 1, {10, 20, 30, 100});
    // The two pixels get alphas 100 and 200, one on each side of the point where the plain form
    // cuts.
    soft.At(1, 0).a = 200;
    std::vector<std::uint8_t> alphas;
    const auto take = Callback<TexturePtr>::Unowned([&](TexturePtr texture) {
        // Dropping the pixels forces a second decoding, which would bring soft alpha back if the
        // rule applied only to the first.
        texture->ReleasePixels();  // They are decoded again, under the same rule.
        for (const Pixel& pixel : texture->Pixels().pixels) alphas.push_back(pixel.a);
    });
    for (const char* path : {"upload/soft_1.png", "upload/soft_2.png"})
        server.Inject(path, Fault::Answer(soft.EncodePng()));

    pictures->SetAsyncTexture(Address("upload/soft_1.png"), take);
    pictures->SetAsyncTextureWithARGB32(Address("upload/soft_2.png"), take);
    Step(2);
    // The plain form turns 100 into 0 and 200 into 255, the ARGB32 form keeps both. The order is
    // left open because the two fetches may end either way round.
    EXPECT_THAT(alphas, testing::UnorderedElementsAre(0, 255, 100, 200));
    EXPECT_EQ(Picture::Decode(ReadFile(FileOf(Address("upload/soft_1.png"))).value())->At(0, 0).a, 100)
        << "the file keeps the picture as it came";
}

}  // namespace
}  // namespace morvelle
