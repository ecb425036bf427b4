/*
 * A pair's bit is written into both layers' masks so that Meets answers alike either way round;
 * layers run 0 to 31.
 */
#include "engine/physics/CollisionMatrix.h"


namespace ka {

void CollisionMatrix::Set(int a, int b, bool meet) {
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (meet) {
        _masks[static_cast<size_t>(a)] |= bitB;
        _masks[static_cast<size_t>(b)] |= bitA;
    } else {
        _masks[static_cast<size_t>(a)] &= ~bitB;
        _masks[static_cast<size_t>(b)] &= ~bitA;
    }
}

}  // namespace ka
