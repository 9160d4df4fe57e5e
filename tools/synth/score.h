#pragma once

#include <istream>
#include <string>
#include <vector>

#include "voices.h"

namespace synth {

struct Note {
    const Voice* voice;
    double gain;
    double start;     ///< Seconds.
    double duration;  ///< Seconds.
    double fromHertz;
    double toHertz;
};

struct Score {
    double duration = 0;  ///< Seconds.
    double peak = 0.8;    ///< Level of the loudest sample; 1 is full scale.
    bool loops = false;
    std::vector<Note> notes;
};

/// Reads the notation described in docs/art.md. Throws std::runtime_error("FILE:LINE: what is wrong").
Score ReadScore(std::istream& text, const std::string& fileName);

}  // namespace synth
