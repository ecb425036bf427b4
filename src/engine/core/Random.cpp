#include "engine/core/Random.h"

#include <random>

namespace ka {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(20261223);
    return generator;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

float Random::Value() {
    // Top 24 bits give every float in [0, 1) an equal chance and never round up to 1.
    return static_cast<float>(Generator()() >> 40) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(Generator());
}

}  // namespace ka
