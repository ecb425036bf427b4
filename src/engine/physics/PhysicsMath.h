#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldRange.h"
#include "engine/core/Finite.h"

namespace ka {

// The one place where our vectors and angles meet Box2D's.
inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }
inline float ToRadians(float degrees) { return degrees * (b2_pi / 180.0f); }
inline float ToDegrees(float radians) { return radians * (180.0f / b2_pi); }

// A point from code (not data, which is checked) as Box2D may take it: inside the world's
// bounds, and where it is no number at all, at the origin.
inline glm::vec2 IntoWorld(glm::vec2 p) {
    return glm::clamp(Finite(p), glm::vec2(-WorldExtent), glm::vec2(WorldExtent));
}

// The signed turn from one angle to another the short way round, in radians.
inline float ShortestTurn(float from, float to) {
    return std::remainder(to - from, 2.0f * b2_pi);
}

// The turn about z that Box2D keeps as a sine and cosine, as a quaternion, found from the half
// angle formulas rather than a second sine and cosine. Each branch divides by the larger half.
inline glm::quat HalfTurn(b2Rot q) {
    if (q.c >= 0) {
        const float w = std::sqrt(0.5f * (1.0f + q.c));
        return {w, 0, 0, q.s / (2.0f * w)};
    }
    const float z = std::copysign(std::sqrt(0.5f * (1.0f - q.c)), q.s);
    return {q.s / (2.0f * z), 0, 0, z};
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
