/*
 * Ties one body to a world point with a Box2D mouse joint: Create makes the joint with its target
 * on the anchor, and Push then copies in the present target, force limit and spring tuning.
 */
#include "engine/physics/TargetJoint.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/internal/Joint.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/internal/Box2DMath.h"

namespace ka {

void TargetJoint::Declare(Fields<TargetJoint>& fields) {
    fields.Field("Target", &TargetJoint::Target, InWorld)
        .Field("AutoConfigureTarget", &TargetJoint::AutoConfigureTarget)
        .Field("MaxForce", &TargetJoint::MaxForce, limits::Strength)
        .Field("Frequency", &TargetJoint::Frequency, limits::Factor)
        .Field("DampingRatio", &TargetJoint::DampingRatio, limits::Factor);
}

internal::JointHandle* TargetJoint::Create(const internal::JointFrame& frame) {
    // The flag is set whichever way Target came about, so a rebuild keeps the Target then in force
    // instead of snapping it back to the anchor.
    if (AutoConfigureTarget && !_targetConfigured) Target = ToGlm(frame.anchorA);
    _targetConfigured = true;
    // Box2D's mouse joint holds its body second, against the ground first.
    b2MouseJointDef def;
    internal::Fill(def, frame, *this);
    def.bodyA = frame.b;
    def.bodyB = frame.a;
    // Box2D takes the grabbed point on the body from the definition's target, so this has to be
    // the anchor; a Target elsewhere would grab the wrong spot. Push moves it afterwards.
    def.target = frame.anchorA;
    def.maxForce = MaxForce;
    b2LinearStiffness(def.stiffness, def.damping, Frequency, DampingRatio, def.bodyA, def.bodyB);
    return internal::Handle(frame.world.CreateJoint(&def));
}

void TargetJoint::Push() {
    auto* joint = internal::Box2D<b2MouseJoint>(_joint);
    const b2Vec2 target = ToB2(Target);
    // A finger read as no number leaves the target where it was.
    if (joint->GetTarget() != target && IsFinite(target)) joint->SetTarget(target);
    joint->SetMaxForce(MaxForce);
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, Frequency, DampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

}  // namespace ka
