/*
 * Turns a collision on a limb into a bruise on its ragdoll. Start fetches the limb's own body and
 * collider; each contact's energy is then weighed against _maxForce, and a hard one goes to
 * RagdollItem::GetForce with the first contact point.
 */
#include "game/bodies/RagdollBone.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bodies/RagdollItem.h"
#include "game/bodies/WoundPainter.h"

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
    // Points[0] is read below, so a contact reported without points is dropped here.
    if (!_ragdoll || !_collder2D || collision.PointCount == 0) return;
    const float energy = WoundPainter::KnockEnergy(collision, _limbBody.Get());
    if (energy >= _maxForce) _ragdoll->GetForce(_collder2D.Get(), collision.Points[0].Point);
}

}  // namespace game
