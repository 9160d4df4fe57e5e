#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// The engine's one source of chance, so that a seed fixes a whole run.
class RandomSource {
public:
    RandomSource();
    ~RandomSource();

    void Seed(std::uint64_t seed);
    /// From `min` up to but not including `end`; `min` when that range is empty.
    int Int(int min, int end);
    float Float(float min, float max);

private:
    struct Generator;
    std::unique_ptr<Generator> generator_;
};

RandomSource& Random();

}  // namespace engine
