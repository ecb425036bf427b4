/*
 * Welds two bodies at their anchors, stiffly or as a spring. Create fixes the relative angle and
 * Push sets the spring afterwards.
 */
#include "engine/physics/FixedJoint.h"
#include "engine/core/Register.h"

#include "engine/physics/PhysicsLimits.h"

namespace ka {

void FixedJoint::Declare(Fields<FixedJoint>& fields) {
    fields.Field("Frequency", &FixedJoint::Frequency, limits::Factor)
        .Field("DampingRatio", &FixedJoint::DampingRatio, limits::Factor);
}

b2Joint* FixedJoint::Create(b2World& world, const Frame& frame) {
    // Measured once, so a rebuild restores the first angle: bodies built at 10 and 40 degrees keep
    // 30 between them even if they have since drifted.
    if (!_referenceConfigured) _referenceAngle = frame.b->GetAngle() - frame.a->GetAngle();
    _referenceConfigured = true;
    b2WeldJointDef def;
    Fill(def, frame);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    def.referenceAngle = _referenceAngle;
    return world.CreateJoint(&def);
}

void FixedJoint::Push() {
    auto* joint = static_cast<b2WeldJoint*>(_joint);
    float stiffness = 0, damping = 0;
    // Zero stiffness makes the weld rigid; otherwise it depends on the bodies' inertia, hence the
    // fresh calculation.
    if (Frequency > 0) b2AngularStiffness(stiffness, damping, Frequency, DampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

}  // namespace ka
