#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsMath.h"

namespace ka {

static_assert(Pi == b2_pi, "our pi is Box2D's");

// The one place where our vectors meet Box2D's.
inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }
inline bool IsFinite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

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

}  // namespace ka
