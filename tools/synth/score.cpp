/*
 * Parses the text of a score into notes with times in seconds and pitches in hertz. ReadScore
 * feeds a Reader line by line; settings come first, and after the first track every word belongs
 * to a track. The position is kept in beats and converted as each note is added. A mistake throws,
 * and ReadScore puts the file and line in front of the message.
 */
#include "score.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

constexpr double kBeatsPerBar = 4;
// Fractions of a beat such as 0.333 add up inexactly, so positions are compared with this much
// slack.
constexpr double kTolerance = 1e-6;

void Require(bool condition, const std::string& complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

// Gives an empty word at the end of the line. ReadLine stops there, and ParseNumber refuses it as
// a missing value.
std::string NextWord(std::istream& words) {
    std::string word;
    words >> word;
    return word;
}

double ParseNumber(const std::string& word, double least, double most) {
    double value = 0;
    const char* last = word.data() + word.size();
    const auto [end, error] = std::from_chars(word.data(), last, value);
    std::ostringstream complaint;
    complaint << "expected a number from " << least << " to " << most << ", found '" << word << "'";
    // The whole word must be used up, so "12x" is refused. The range test also turns away "nan",
    // for which both comparisons fail.
    Require(error == std::errc{} && end == last && value >= least && value <= most, complaint.str());
    return value;
}

/// "A4" is 440 Hz; "F#5" and "Bb3" are a semitone up and down.
double ParsePitch(const std::string& word) {
    const std::string complaint = "'" + word + "' is not a pitch";
    Require(word.size() == 2 || (word.size() == 3 && (word[1] == '#' || word[1] == 'b')), complaint);
    // The place in the string is the number of semitones above C: C is 0, E is 4, F is 5, A is 9.
    const auto letter = std::string_view("C D EF G A B").find(word.front());
    const int octave = word.back() - '0';
    Require(letter != std::string_view::npos && octave >= 0 && octave <= 8, complaint);
    const int semitone = static_cast<int>(letter) + (word[1] == '#') - (word[1] == 'b');
    // Counts from A4. "Bb3" has semitone 10 in octave 3, an octave down and a semitone up, which
    // is about 233 Hz.
    return 440 * std::exp2(octave - 4 + (semitone - 9) / 12.0);
}

class Reader {
public:
    void ReadLine(const std::string& line) {
        std::istringstream words(line);
        // A "#" starts a comment only at the front of a word, so "F#5" stays a pitch.
        for (auto word = NextWord(words); !word.empty() && word.front() != '#'; word = NextWord(words)) {
            if (word == "track") {
                BeginTrack(words);
            } else if (voice_) {
                ReadTrackWord(word);
            } else {
                ReadSetting(word, words);
            }
        }
    }

    Score Finish() {
        Require(!score_.notes.empty(), "the score has no notes");
        // A note needs a track, and a track needs a length, so the length is known once there are
        // notes.
        score_.duration = Seconds(length_);
        return score_;
    }

private:
    double Seconds(double beats) const { return beats * 60 / tempo_; }

    void ReadSetting(const std::string& name, std::istream& words) {
        if (name == "tempo") {
            tempo_ = ParseNumber(NextWord(words), 30, 600);
        } else if (name == "length") {
            length_ = ParseNumber(NextWord(words), 0.05, 256);
        } else if (name == "peak") {
            score_.peak = ParseNumber(NextWord(words), 0.01, 1);
        } else {
            Require(name == "loop", "unknown setting '" + name + "'");
            score_.loops = true;
        }
    }

    // Every track starts again at beat 0 and sounds together with the others. The index of its
    // first note is kept for "repeat".
    void BeginTrack(std::istream& words) {
        Require(length_ > 0, "'length' must come before the first track");
        const auto name = NextWord(words);
        voice_ = FindVoice(name);
        Require(voice_ != nullptr, "unknown voice '" + name + "'");
        gain_ = ParseNumber(NextWord(words), 0.001, 1);
        firstNote_ = score_.notes.size();
        beat_ = 0;
        step_ = 1;
    }

    void ReadTrackWord(const std::string& word) {
        if (word == "|") {
            // The remainder is the distance to the nearest multiple of 4, so a sum just below or
            // just above 8 passes, while 6 is refused.
            Require(std::abs(std::remainder(beat_, kBeatsPerBar)) < kTolerance, "a bar must hold four beats");
        } else if (word == "repeat") {
            RepeatToEnd();
        } else {
            ReadStep(word);
        }
    }

    void ReadStep(const std::string& word) {
        const auto colon = word.find(':');
        // The length stays in force for the following words: in "A4:0.5 B4 -:2" both notes last
        // half a beat and the rest lasts two.
        if (colon != std::string::npos) step_ = ParseNumber(word.substr(colon + 1), 0.01, 256);
        Require(beat_ + step_ < length_ + kTolerance, "'" + word + "' runs past the end of the score");
        if (const auto sound = word.substr(0, colon); sound != "-") {
            Require(!sound.empty(), "'" + word + "' has no pitch");
            std::istringstream chord(sound);
            // "C4+E4" adds two notes at the same beat; "x" stands for A4.
            for (std::string pitch; std::getline(chord, pitch, '+');) AddNote(pitch == "x" ? "A4" : pitch);
        }
        beat_ += step_;
    }

    void AddNote(const std::string& pitch) {
        // "A4>A5" slides from 440 to 880 Hz. Without ">" both ends are the same pitch.
        const auto glide = pitch.find('>');
        const double from = ParsePitch(pitch.substr(0, glide));
        const double to = glide == std::string::npos ? from : ParsePitch(pitch.substr(glide + 1));
        score_.notes.push_back({voice_, gain_, Seconds(beat_), Seconds(step_), from, to});
    }

    void RepeatToEnd() {
        Require(beat_ > 0 && std::abs(std::remainder(length_, beat_)) < kTolerance,
                "what is repeated must fit the score a whole number of times");
        // Fixed before copying, so the copies are not copied in turn. With a length of 16 and 4
        // beats read, rounds 1 to 3 are added.
        const std::size_t endNote = score_.notes.size();
        for (long round = 1; round < std::lround(length_ / beat_); ++round) {
            for (std::size_t i = firstNote_; i < endNote; ++i) {
                Note copy = score_.notes[i];
                copy.start += Seconds(beat_) * static_cast<double>(round);
                score_.notes.push_back(copy);
            }
        }
        // The track is now full, so any further note or rest is refused.
        beat_ = length_;
    }

    Score score_;
    double tempo_ = 60;
    // 0 means not yet set, which BeginTrack refuses.
    double length_ = 0;

    // The track being read.
    const Voice* voice_ = nullptr;
    double gain_ = 1;
    std::size_t firstNote_ = 0;
    double beat_ = 0;
    double step_ = 1;
};

}  // namespace

Score ReadScore(std::istream& text, const std::string& fileName) {
    Reader reader;
    int lineNumber = 0;
    try {
        for (std::string line; std::getline(text, line);) {
            ++lineNumber;
            reader.ReadLine(line);
        }
        return reader.Finish();
    } catch (const std::runtime_error& error) {
        // A complaint from Finish carries the number of the last line.
        throw std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": " + error.what());
    }
}

}  // namespace synth
