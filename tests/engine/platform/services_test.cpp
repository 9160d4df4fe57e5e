/*
 * Exercises the services that reach outside the game: preferences, secrets, sound, web addresses
 * and analytics. Where a value must outlast the run, a test calls Restart and looks the service up
 * again instead of keeping the old reference. Files in the test's data directory are read,
 * replaced or removed directly, to see what was written and how a service copes with damage.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/assets/asset_source.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/device.h"
#include "engine/platform/protected_storage.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing::HasSubstr;

class PlatformTest : public EngineTest {
protected:
    std::string InData(const std::string& name) { return dataDir.Path() + "/" + name; }
};

TEST_F(PlatformTest, PreferencesOutlastTheRunAndAreWrittenOnlyWhenChanged) {
    Use<Preferences>().SetString("name", "娃娃\n");
    Use<Preferences>().SetInt("count", -3);
    Restart();
    auto& preferences = Use<Preferences>();
    EXPECT_EQ(preferences.GetString("name"), "娃娃\n");
    EXPECT_EQ(preferences.GetInt("count"), -3);
    // The key holds a string, so reading it as a number gives the fallback.
    EXPECT_EQ(preferences.GetInt("name", 7), 7);

    fs::remove(InData("preferences.json"));
    // Sets the value already held, so Save succeeds without writing and the removed file stays
    // away.
    preferences.SetInt("count", -3);
    EXPECT_TRUE(preferences.Save());
    EXPECT_FALSE(fs::exists(InData("preferences.json")));
}

TEST_F(PlatformTest, UnreadablePreferencesAreSetAside) {
    // The first text is cut off; the second is valid JSON but an array, not an object. Each is
    // kept under its own name, so the second does not overwrite the first.
    for (const char* damaged : {"{\"a\":", "[1]"}) {
        WriteFileAtomically(InData("preferences.json"), damaged);
        Use<Preferences>().SetInt("a", 1);
        Restart();
    }
    EXPECT_EQ(ReadFile(InData("preferences.json.unreadable")), "{\"a\":");
    EXPECT_EQ(ReadFile(InData("preferences.json.unreadable2")), "[1]");
    EXPECT_EQ(Use<Preferences>().GetInt("a"), 1);
}

TEST_F(PlatformTest, ASecretIsNeverOnDiskInTheClearAndNeedsItsKey) {
    ASSERT_TRUE(Use<ProtectedStorage>().Set("password", "open sesame"));
    for (const auto& file : fs::directory_iterator(dataDir.Path())) {
        EXPECT_THAT(*ReadFile(file.path()), Not(HasSubstr("sesame")));
        // An exact match: the owner may read and write, and nobody else has any access.
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    Restart();
    auto& storage = Use<ProtectedStorage>();
    EXPECT_EQ(storage.Get("password"), "open sesame");

    // With another key in place the stored secret can no longer be read, and Get reports it as
    // absent instead of returning garbage.
    WriteFileAtomically(InData("secrets.key"), std::string(32, 'x'));
    EXPECT_EQ(storage.Get("password"), std::nullopt);
    storage.Set("password", "");
    // An empty secret is still a secret: Get returns an empty string for it, and nullopt once it
    // is deleted.
    EXPECT_EQ(storage.Get("password"), "");
    storage.Delete("password");
    EXPECT_EQ(storage.Get("password"), std::nullopt);
}

TEST_F(PlatformTest, ASecretThatCouldNotBeStoredIsNotWrittenLater) {
    auto& storage = Use<ProtectedStorage>();
    ASSERT_TRUE(storage.Set("kept", "1"));
    {
        const FullDisk full;
        EXPECT_FALSE(storage.Set("refused", "2"));
    }
    // This write succeeds and would carry the refused secret to disk if the failed Set had left it
    // in memory.
    ASSERT_TRUE(storage.Set("later", "3"));
    Restart();
    EXPECT_EQ(Use<ProtectedStorage>().Get("refused"), std::nullopt);
    EXPECT_EQ(Use<ProtectedStorage>().Get("kept"), "1");
    // "File too large" is the system's text for EFBIG, the error of the refused write.
    EXPECT_GT(log.Take("File too large"), 0);
}

/// Half a second: 8000 samples a second of 8 bits each, and 4000 of them.
Bytes HalfASecond() {
    constexpr char kHeader[] =
        "RIFF\xc4\x0f\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\xa0\x0f\0\0";
    // The size less one drops the closing zero but keeps the zeros inside the header, which a
    // plain C string would stop at.
    return Bytes(kHeader, sizeof kHeader - 1) + Bytes(4000, '\x80');
}

TEST_F(PlatformTest, SoundsLastTheirLengthInAppTime) {
    auto& source = Scene().AddChild("source").Add<AudioSource>();
    source.clip = std::make_shared<AudioClip>(HalfASecond());

    source.PlayOneShot(source.clip);
    // 0.45 seconds falls just short of the clip's 0.5, and the further 0.1 passes it.
    Wait(0.45);
    EXPECT_TRUE(source.IsPlaying());
    Wait(0.1);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    // Four times the clip's length, so without the loop it would have ended.
    Wait(2);
    EXPECT_TRUE(source.IsPlaying());
    source.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());

    EXPECT_THROW(AudioClip("not a sound"), AssetError);
}

TEST_F(PlatformTest, WhereNothingCanBeHeardASoundIsTimedWithoutItsFile) {
    // Holds a single file, which also shows that the name "beep" is looked up as
    // "sounds/beep.wav".
    struct OneSound : AssetSource {
        std::optional<Bytes> Read(const std::string& path) override {
            return path == "sounds/beep.wav" ? std::optional(HalfASecond()) : std::nullopt;
        }
    } sounds;
    const AudioClipPtr clip = AudioClip::Load(sounds, "beep");
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_FALSE(clip->HoldsFile());
}

TEST_F(PlatformTest, OnlyWebAddressesLeaveTheApp) {
    // The scheme is matched whatever its case, and the rest, "$(c)" included, must come through
    // unchanged.
    for (const char* address : {"file:///bin/sh", "--help", "", "HTTPS://example.com/a?b=$(c)"})
        Use<Device>().OpenUrl(address);
    EXPECT_THAT(Use<Device>().openedUrls, testing::ElementsAre("HTTPS://example.com/a?b=$(c)"));
}

TEST_F(PlatformTest, AnalyticsAppendsALineForEachRecord) {
    Use<Analytics>().EnableExceptionReports();
    Use<Analytics>().Event("点击娃娃", "two\nlines");
    Guarded([] { throw std::runtime_error("broken"); });
    log.Take("broken");

    const Bytes file = *ReadFile(Use<Analytics>().Path());
    // Two records give two line ends, because the break inside the label is written as a backslash
    // and an n.
    EXPECT_EQ(std::ranges::count(file, '\n'), 2);
    EXPECT_THAT(file, HasSubstr(R"("kind":"event","name":"点击娃娃","label":"two\nlines"})"));
    EXPECT_THAT(file, testing::ContainsRegex("\"kind\":\"exception\".*broken"));
}

}  // namespace
}  // namespace engine
