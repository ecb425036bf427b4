#pragma once
#include <cstdint>

namespace ka {

// Uniform random numbers for the game. Seeded, so that a headless run repeats itself exactly.
class Random {
public:
    static void Seed(uint64_t seed);
    static float Value();                        // [0, 1)
    static float Range(float min, float max);    // [min, max)
    static int Range(int min, int maxExclusive);  // [min, maxExclusive)
};

}  // namespace ka
