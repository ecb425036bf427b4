#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace ka {

// Which layers meet which: a bit per pair, as PhysicsSettings read it from physics.json. Every pair
// meets in a new matrix.
class CollisionMatrix {
public:
    CollisionMatrix() { _masks.fill(0xFFFFFFFFu); }
    explicit CollisionMatrix(const std::array<uint32_t, 32>& masks) : _masks(masks) {}

    uint32_t Mask(int layer) const { return _masks[static_cast<size_t>(layer)]; }
    bool Meets(int a, int b) const { return (Mask(a) >> b) & 1u; }
    void Set(int a, int b, bool meet);

private:
    std::array<uint32_t, 32> _masks;
};

}  // namespace ka
