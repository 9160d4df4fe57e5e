#include "voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

double Partial(const Instant& at, double ratio) {
    return std::sin(2 * std::numbers::pi * ratio * at.cycles);
}

double Decay(const Instant& at, double seconds) {
    return std::exp(-at.time / seconds);
}

/// A plucked steel tine: its overtones are slightly out of tune and die first.
double MusicBox(const Instant& at) {
    return Partial(at, 1) * Decay(at, 0.38) + 0.3 * Partial(at, 2.003) * Decay(at, 0.18) +
           0.12 * Partial(at, 5.4) * Decay(at, 0.04);
}

/// Only the first partials of a square wave, which keeps it soft and free of aliasing.
double Chip(const Instant& at) {
    return (Partial(at, 1) + 0.26 * Partial(at, 3) + 0.1 * Partial(at, 5)) * (0.55 + 0.45 * Decay(at, 0.1));
}

double Marimba(const Instant& at) {
    return Partial(at, 1) * Decay(at, 0.14) + 0.3 * Partial(at, 4) * Decay(at, 0.03);
}

/// Rich in overtones, because a phone's speaker cannot play the fundamental.
double Bass(const Instant& at) {
    return (Partial(at, 1) + 0.5 * Partial(at, 2) + 0.25 * Partial(at, 3)) * Decay(at, 0.35);
}

double Drum(const Instant& at) {
    return Partial(at, 1) * Decay(at, 0.06);
}

double Woodblock(const Instant& at) {
    return (Partial(at, 1) + 0.4 * Partial(at, 2.6)) * Decay(at, 0.02) + 0.3 * at.noise * Decay(at, 0.003);
}

double Shaker(const Instant& at) {
    return at.noise * Decay(at, 0.022);
}

/// A geared hum that flutters once in every ten periods.
double Motor(const Instant& at) {
    double hum = 0;
    for (int harmonic = 1; harmonic <= 7; ++harmonic) hum += Partial(at, harmonic) / (harmonic + 1);
    return hum * (0.8 + 0.2 * Partial(at, 0.1)) + 0.02 * at.noise;
}

// The motor's attack equals its release: a note as long as its loop then cross-fades into itself.
constexpr std::array kVoices{
    Voice{"musicbox", 0.002, 0.6, MusicBox}, Voice{"chip", 0.008, 0.06, Chip},
    Voice{"marimba", 0.002, 0.15, Marimba},  Voice{"bass", 0.006, 0.05, Bass},
    Voice{"drum", 0.002, 0.05, Drum},        Voice{"woodblock", 0.001, 0.04, Woodblock},
    Voice{"shaker", 0.004, 0.03, Shaker},    Voice{"motor", 0.05, 0.05, Motor},
};

}  // namespace

const Voice* FindVoice(std::string_view name) {
    const auto found = std::ranges::find(kVoices, name, &Voice::name);
    return found == kVoices.end() ? nullptr : &*found;
}

}  // namespace synth
