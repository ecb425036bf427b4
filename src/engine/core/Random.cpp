#include "engine/core/Random.h"

namespace ka {

float Random::Value() {
    // Top 24 bits give every float in [0, 1) an equal chance and never round up to 1.
    return static_cast<float>(_generator() >> 40) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(_generator);
}

}  // namespace ka
