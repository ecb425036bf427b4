#pragma once
#include <cstdint>
#include <random>

namespace ka {

// Uniform random numbers for one engine. Seeded, so that a headless run repeats itself exactly.
class Random {
public:
    explicit Random(uint64_t seed = 20261223) : _generator(seed) {}
    void Seed(uint64_t seed) { _generator.seed(seed); }
    float Value();                                // [0, 1)
    float Range(float min, float max);            // [min, max)
    int Range(int min, int maxExclusive);         // [min, maxExclusive)

private:
    std::mt19937_64 _generator;
};

}  // namespace ka
