#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/scene/Lifetime.h"

namespace ka {

class Collider;
class RigidBody;

struct ContactPoint2D {
    glm::vec2 Point{0, 0};
    float Separation = 0;  // negative while overlapping
};

// One collision as the receiving side sees it: "ThisCollider" is its own, "OtherCollider" the one it
// hit. Bodies and velocities are as they were when the contact began, before the step resolved it.
struct Collision2D {
    Ref<Collider> ThisCollider;
    Ref<Collider> OtherCollider;
    Ref<RigidBody> ThisBody;  // null for a static collider
    Ref<RigidBody> OtherBody;
    glm::vec2 Normal{0, 0};     // from this side towards the other
    std::array<ContactPoint2D, 2> Points{};
    int PointCount = 0;
    glm::vec2 RelativeVelocity{0, 0};  // the other's velocity minus ours at the first point
    glm::vec2 BodyVelocity{0, 0};
    glm::vec2 OtherBodyVelocity{0, 0};
};

// Components that want to hear about contacts inherit this as well as Component. Notices arrive
// after the physics step, on every enabled component of the collider's object and of its body's
// object. A world writes down only the contacts of pairs with a listener on one side.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider& /*other*/) {}
    virtual void OnTriggerExit2D(Collider& /*other*/) {}
};

}  // namespace ka
