#include "engine/physics/SpringJoint.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/internal/Joint.h"

#include "engine/physics/PhysicsLimits.h"

namespace ka {

void SpringJoint::Declare(Fields<SpringJoint>& fields) {
    fields.Field("Frequency", &SpringJoint::Frequency, limits::Factor)
        .Field("DampingRatio", &SpringJoint::DampingRatio, limits::Factor)
        .Field("Distance", &SpringJoint::Distance, limits::Distance)
        .Field("AutoConfigureDistance", &SpringJoint::AutoConfigureDistance);
}

internal::JointHandle* SpringJoint::Create(const internal::JointFrame& frame) {
    b2DistanceJointDef def;
    internal::Fill(def, frame, *this);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    def.length = ConfiguredDistance(AutoConfigureDistance, Distance, frame);
    // No upper limit in practice, yet a finite one: Box2D turns the limit's distance into a
    // velocity, and the largest float turned so is infinite, which between two bodies that cannot
    // be pushed (two frozen items) makes every number of theirs NaN.
    def.minLength = 0;
    def.maxLength = 2 * WorldExtent;
    return internal::Handle(frame.world.CreateJoint(&def));
}

void SpringJoint::Push() {
    auto* joint = internal::Box2D<b2DistanceJoint>(_joint);
    // Setting the length drops the solver's warm start, so only a real change does it.
    if (joint->GetLength() != Distance) joint->SetLength(Distance);
    float stiffness = 0, damping = 0;
    if (Frequency > 0) b2LinearStiffness(stiffness, damping, Frequency, DampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

}  // namespace ka
