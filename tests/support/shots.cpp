/*
 * Saves screenshots when a folder is set, and compares pictures with kept ones by their colour
 * difference, whether or not one is set.
 */
#include "support/shots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "drive/screen.h"
#include "engine/core/files.h"

namespace engine {
namespace {

const char* ShotsFolder() {
    const char* folder = std::getenv("MORVELLE_SHOTS");
    // An empty value counts as unset; otherwise files would go to the root folder.
    return folder && *folder ? folder : nullptr;
}

void SaveIfAsked(const Picture& picture, const std::string& name) {
    if (!ShotsAsked()) return;
    WriteFileAtomically(std::string(ShotsFolder()) + "/" + name + ".png",
                        picture.EncodePng(/*withAlpha=*/false));
}

/// The picture's peak signal over the noise that sets it apart from the other, in decibels of its colours.
double Psnr(const Picture& a, const Picture& b) {
    double squares = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Pixel p = a.pixels[i], q = b.pixels[i];
        for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b}) squares += double(d) * d;
    }
    if (squares == 0) return INFINITY;
    // The mean runs over three channels a pixel, without alpha. Every channel off by 2 gives about
    // 42.1 decibels and passes 40; off by 3 gives about 38.6 and fails.
    return 10 * std::log10(255.0 * 255.0 * 3 * double(a.pixels.size()) / squares);
}

}  // namespace

bool ShotsAsked() {
    return ShotsFolder() != nullptr;
}

void SaveShotIfAsked(const std::string& name) {
    // Asked here as well, so that no picture of the screen is taken in vain.
    if (ShotsAsked()) SaveIfAsked(drive::ShownScreen(), name);
}

void ExpectLooksAsKept(const Picture& picture, const std::string& name) {
    constexpr double kLeastPsnr = 40;
    // Saved before the checks, so a picture without a kept one can still be looked at.
    SaveIfAsked(picture, name);
    const auto file = ReadFile(BesideProgram("fixtures/pictures/" + name + ".png"));
    ASSERT_TRUE(file) << name;
    const std::optional<Picture> kept = Picture::Decode(*file);
    ASSERT_TRUE(kept);
    // Psnr reads both pictures by the same index, so the sizes must agree first.
    ASSERT_EQ(picture.width, kept->width);
    ASSERT_EQ(picture.height, kept->height);
    EXPECT_GE(Psnr(picture, *kept), kLeastPsnr) << name;
}

}  // namespace engine
