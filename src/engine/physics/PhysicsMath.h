#pragma once
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/reflection/FieldRange.h"
#include "engine/core/Finite.h"

namespace ka {

// Box2D's own pi, so that angles turn into its radians and back the same bits as before.
inline constexpr float Pi = 3.14159265359f;
inline float ToRadians(float degrees) { return degrees * (Pi / 180.0f); }
inline float ToDegrees(float radians) { return radians * (180.0f / Pi); }

// A point from code (not data, which is checked) as Box2D may take it: inside the world's
// bounds, and where it is no number at all, at the origin.
inline glm::vec2 IntoWorld(glm::vec2 p) {
    return glm::clamp(Finite(p), glm::vec2(-WorldExtent), glm::vec2(WorldExtent));
}

// The signed turn from one angle to another the short way round, in radians.
inline float ShortestTurn(float from, float to) {
    return std::remainder(to - from, 2.0f * Pi);
}

// A 2D affine map (linear part and offset): how a collider's local space lands in its body's frame.
struct Affine2 {
    glm::vec2 x{1, 0};  // image of the local x axis
    glm::vec2 y{0, 1};
    glm::vec2 t{0, 0};

    glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    bool Near(const Affine2& o, float eps = 1e-5f) const {
        return glm::all(glm::lessThan(glm::abs(x - o.x), glm::vec2(eps))) &&
               glm::all(glm::lessThan(glm::abs(y - o.y), glm::vec2(eps))) &&
               glm::all(glm::lessThan(glm::abs(t - o.t), glm::vec2(eps)));
    }
};

}  // namespace ka
