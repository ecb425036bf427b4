#pragma once
#include <glm/glm.hpp>

namespace ka {
class RigidBody;
class Transform;
}  // namespace ka

namespace game {

// How a push reaches a body: spread over the step, or all at once.
enum class ForceMode { Force, Impulse };

// The one blast rule every explosive and the rocket share.
class Explosions {
public:
    // Pushes rb away from the blast. With no upwards modifier the push is explosionForce x
    // (radius - distance) long (the direction is the offset over the distance as a fraction of the
    // radius, so its length is the radius); nothing reaches a body at the radius or beyond, nor one
    // sitting exactly on the centre, where there is no "away".
    static void AddExplosionForce(ka::RigidBody& rb, float explosionForce, glm::vec2 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode);

    // Every collider in the circle around the centre: its body pushed once per collider, and the
    // item owning it told once per collider. Walls are pushed, never damaged; colliders without a
    // body are neither. The centre is read from `centre` afresh for every call, as an item's answer
    // may move things.
    static void Sweep(const ka::Transform& centre, float radius, float force);
};

}  // namespace game
