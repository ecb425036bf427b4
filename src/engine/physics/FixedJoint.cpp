/*
 * Welds two bodies at the relative angle measured when the joint is first created. Push then sets
 * how springy the weld is.
 */
#include "engine/physics/FixedJoint.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/internal/Joint.h"

#include "engine/physics/PhysicsLimits.h"

namespace ka {

void FixedJoint::Declare(Fields<FixedJoint>& fields) {
    fields.Field("Frequency", &FixedJoint::Frequency, limits::Factor)
        .Field("DampingRatio", &FixedJoint::DampingRatio, limits::Factor);
}

internal::JointHandle* FixedJoint::Create(const internal::JointFrame& frame) {
    // Measured once and kept, so creating the joint again after the bodies have sagged restores
    // the first angle instead of adopting the new one.
    if (!_referenceConfigured) _referenceAngle = frame.b->GetAngle() - frame.a->GetAngle();
    _referenceConfigured = true;
    b2WeldJointDef def;
    internal::Fill(def, frame, *this);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    def.referenceAngle = _referenceAngle;
    return internal::Handle(frame.world.CreateJoint(&def));
}

void FixedJoint::Push() {
    auto* joint = internal::Box2D<b2WeldJoint>(_joint);
    float stiffness = 0, damping = 0;
    // Stiffness depends on the bodies' inertia as well as on Frequency. Left at 0, the weld is
    // rigid.
    if (Frequency > 0) b2AngularStiffness(stiffness, damping, Frequency, DampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

}  // namespace ka
