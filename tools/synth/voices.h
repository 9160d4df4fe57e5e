#pragma once

#include <string_view>

namespace synth {

constexpr int kSampleRate = 44100;

/// One instant of a sounding note.
struct Instant {
    double time;    ///< Seconds since the note began.
    double cycles;  ///< Periods of its pitch gone by, which is what lets a note glide.
    double noise;   ///< A fresh sample of white noise, from -1 to 1.
};

/// An instrument: a waveform with its own decay, faded in and out so that no note clicks.
struct Voice {
    std::string_view name;
    double attack;   ///< Seconds of fade-in.
    double release;  ///< Seconds it rings on after the note's written length.
    double (*wave)(const Instant&);
};

/// Null when no voice has that name.
const Voice* FindVoice(std::string_view name);

}  // namespace synth
