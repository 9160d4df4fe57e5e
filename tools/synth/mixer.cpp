/*
 * Renders notes by adding them one after another into a single buffer. Each note is shaped by its
 * envelope and its voice's wave. One random generator runs through all of them, so the order of
 * the notes affects the noise.
 */
#include "mixer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace synth {
namespace {

constexpr double kFadeOutSeconds = 0.03;

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

// The lowest of three lines wins. With attack 0.1, duration 1 and release 0.5, the level is 0.5 at
// 0.05 s, 1 at 0.5 s and 0.5 again at 1.25 s.
double Envelope(const Note& note, double time) {
    const double rise = time / note.voice->attack;
    const double fall = 1 - (time - note.duration) / note.voice->release;
    return std::min({rise, 1.0, fall});
}

void Play(const Note& note, bool loops, std::minstd_rand& random, std::vector<double>& samples) {
    const std::size_t first = SampleCount(note.start);
    const std::size_t count = SampleCount(note.duration + note.voice->release);
    Instant at{};
    for (std::size_t i = 0; i < count && (loops || first + i < samples.size()); ++i) {
        at.time = static_cast<double>(i) / kSampleRate;
        at.noise = 2 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
        samples[(first + i) % samples.size()] += note.gain * Envelope(note, at.time) * note.voice->wave(at);
        const double glide = std::min(at.time / note.duration, 1.0);
        // Summing the cycles sample by sample keeps the wave unbroken while its pitch glides.
        at.cycles += std::lerp(note.fromHertz, note.toHertz, glide) / kSampleRate;
    }
}

void FadeOut(std::vector<double>& samples) {
    const std::size_t count = std::min(SampleCount(kFadeOutSeconds), samples.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Runs backwards from the last sample, which becomes 0.
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(count);
    }
}

void Normalise(std::vector<double>& samples, double peak) {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    const double loudest = std::max(-lowest, highest);
    // Silence has nothing to scale and would divide by zero.
    if (loudest == 0) return;
    for (double& sample : samples) sample *= peak / loudest;
}

}  // namespace

std::vector<double> Mix(const Score& score) {
    std::vector<double> samples(SampleCount(score.duration));
    std::minstd_rand random;  // The default seed, so that every build makes the same sound.
    for (const Note& note : score.notes) Play(note, score.loops, random, samples);
    // Fading comes before scaling, so the peak is still reached if the loudest sample lay in the
    // tail.
    if (!score.loops) FadeOut(samples);
    Normalise(samples, score.peak);
    return samples;
}

}  // namespace synth
