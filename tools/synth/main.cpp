// Turns a score into a 16-bit mono WAV file. The build runs it on everything in content/sounds/.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "mixer.h"

namespace {

constexpr int kBytesPerSample = 2;

// The lowest byte goes first: 258 in two bytes is written as 2, 1. Negative values come out in
// two's complement.
void PutLittleEndian(std::ostream& out, std::int64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

void WriteWav(const std::string& path, const std::vector<double>& samples) {
    const std::int64_t dataSize = std::ssize(samples) * kBytesPerSample;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples. 1000 samples give 2036.
    PutLittleEndian(out, 36 + dataSize, 4);
    out << "WAVEfmt ";
    PutLittleEndian(out, 16, 4);  // size of this chunk
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // channels
    PutLittleEndian(out, synth::kSampleRate, 4);
    PutLittleEndian(out, synth::kSampleRate * kBytesPerSample, 4);
    PutLittleEndian(out, kBytesPerSample, 2);
    PutLittleEndian(out, 8 * kBytesPerSample, 2);
    out << "data";
    PutLittleEndian(out, dataSize, 4);
    // Samples must lie within -1 to 1, which the peak limit in the score ensures. 1 becomes 32767.
    for (const double sample : samples)
        PutLittleEndian(out, std::lround(sample * INT16_MAX), kBytesPerSample);
    // Closing flushes the buffer, so the test below also catches a late write error, as well as a
    // file that never opened.
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: morvelle-synth IN.score OUT.wav\n";
        return 2;
    }
    try {
        const std::string scorePath = argv[1];
        std::ifstream text(scorePath);
        if (!text) throw std::runtime_error(scorePath + ": cannot be read");
        // The score is read and mixed before the output is opened, so a faulty score leaves an
        // existing WAV untouched.
        WriteWav(argv[2], synth::Mix(synth::ReadScore(text, scorePath)));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
