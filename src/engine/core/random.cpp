/*
 * Draws numbers from one 64-bit Mersenne Twister, seeded from the system's random device until
 * Seed is called.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/engine.h"

namespace engine {

struct RandomSource::Generator : std::mt19937_64 {};

RandomSource::RandomSource() : generator_(std::make_unique<Generator>()) {
    Seed(std::random_device()());
}

// Defined here because the header only declares Generator, and unique_ptr needs the full type to
// delete it.
RandomSource::~RandomSource() = default;

void RandomSource::Seed(std::uint64_t seed) {
    generator_->seed(seed);
}

int RandomSource::Int(int min, int end) {
    // The distribution includes both ends, hence end - 1: Int(0, 6) gives 0 to 5. An empty range
    // draws nothing and leaves the sequence where it was.
    return end <= min ? min : std::uniform_int_distribution(min, end - 1)(*generator_);
}

float RandomSource::Float(float min, float max) {
    return std::uniform_real_distribution(min, max)(*generator_);
}

RandomSource& Random() {
    return Use<RandomSource>();
}

}  // namespace engine
