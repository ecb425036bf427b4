#include "game/bodies/RagdollBone.h"

#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bodies/RagdollItem.h"

namespace game {

void RagdollBone::Declare(ka::Fields<RagdollBone>& f) {
    f.Field("_ragdoll", &RagdollBone::_ragdoll)
        .Field("_maxForce", &RagdollBone::_maxForce)
        .State("_limbBody", &RagdollBone::_limbBody)
        .State("_collder2D", &RagdollBone::_collder2D);
}

void RagdollBone::Start() {
    _limbBody = GetComponent<ka::RigidBody>();
    _collder2D = GetComponent<ka::Collider>();
}

void RagdollBone::OnCollisionEnter2D(const ka::Collision2D& collision) {
    if (!_ragdoll || !_collder2D || collision.PointCount == 0) return;
    const ka::RigidBody* other = collision.OtherBody.Get();
    const bool otherMoves = other && !other->Kinematic;
    const ka::RigidBody* body = otherMoves ? other : _limbBody.Get();
    if (!body) return;
    const glm::vec2 velocity = otherMoves ? collision.OtherBodyVelocity : collision.BodyVelocity;
    const float energy = 0.5f * body->GetMass() * glm::dot(velocity, velocity);
    if (energy >= _maxForce) _ragdoll->GetForce(_collder2D.Get(), collision.Points[0].Point);
}

}  // namespace game
