/*
 * Joins two bodies at a shared point with a Box2D revolute joint, converting between the degrees
 * of the fields and Box2D's radians. Create fixes the reference angle and the mirroring, and Push
 * applies limits and motor. Push remembers the last values it applied, so Create has to clear that
 * memory for each new joint.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include "engine/core/reflection/Register.h"
#include "engine/physics/internal/Joint.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/internal/Box2DMath.h"

namespace ka {

void HingeJoint::Declare(Fields<HingeJoint>& fields) {
    fields.Field("UseLimits", &HingeJoint::UseLimits)
        .Field("LowerAngle", &HingeJoint::LowerAngle, limits::Angle)
        .Field("UpperAngle", &HingeJoint::UpperAngle, limits::Angle)
        .Field("UseMotor", &HingeJoint::UseMotor)
        .Field("MotorSpeed", &HingeJoint::MotorSpeed, limits::AngularSpeed)
        .Field("MaxMotorTorque", &HingeJoint::MaxMotorTorque, limits::Strength)
        .Field("AutoConfigureReferenceAngle", &HingeJoint::AutoConfigureReferenceAngle)
        .Field("ReferenceAngle", &HingeJoint::ReferenceAngle, limits::Angle)
        .Check("LowerAngle", [](const HingeJoint& h) -> std::string {
            return h.LowerAngle <= h.UpperAngle ? "" : "expected LowerAngle at most UpperAngle";
        });
}

internal::JointHandle* HingeJoint::Create(const internal::JointFrame& frame) {
    // Measured at the first creation only, and written to the public field. Bodies at 10 and 40
    // degrees give 30, and a later creation keeps that even if they have turned.
    if (AutoConfigureReferenceAngle && !_referenceConfigured)
        ReferenceAngle = ToDegrees(frame.b->GetAngle() - frame.a->GetAngle());
    _referenceConfigured = true;
    // Push uses this stored value, so a change of mirroring takes effect when the joint is created
    // again.
    _mirrored = frame.mirrored;
    _hasPushed = false;  // a new Box2D joint has Box2D's defaults
    b2RevoluteJointDef def;
    internal::Fill(def, frame, *this);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    def.referenceAngle = ToRadians(ReferenceAngle);
    return internal::Handle(frame.world.CreateJoint(&def));
}

void HingeJoint::Push() {
    // Most hinges keep their settings for life: only a change is handed to Box2D.
    // Code may set the limits either way round after loading; Box2D aborts unless lower <= upper.
    const auto [lower, upper] = std::minmax({Finite(LowerAngle), Finite(UpperAngle)});
    // Mirroring reverses the sense of rotation, so the limits are negated and change places to
    // stay in order: -10 to 45 becomes -45 to 10.
    const Pushed now{UseLimits, UseMotor, ToRadians(_mirrored ? -upper : lower), ToRadians(_mirrored ? -lower : upper),
                     ToRadians(Finite(MotorSpeed)), Finite(MaxMotorTorque)};
    // The flag matters for a new joint, whose settings may differ from _pushed even when the
    // fields have not changed.
    if (_hasPushed && now == _pushed) return;
    auto* joint = internal::Box2D<b2RevoluteJoint>(_joint);
    joint->EnableLimit(now.useLimits);
    if (joint->GetLowerLimit() != now.lower || joint->GetUpperLimit() != now.upper) joint->SetLimits(now.lower, now.upper);
    joint->EnableMotor(now.useMotor);
    joint->SetMotorSpeed(now.motorSpeed);
    joint->SetMaxMotorTorque(now.maxMotorTorque);
    _pushed = now;
    _hasPushed = true;
}

// Gives 0 while there is no Box2D joint, as JointSpeed does, so 0 alone does not show that the
// hinge is at its reference.
float HingeJoint::JointAngle() const {
    return _joint ? ToDegrees(internal::Box2D<b2RevoluteJoint>(_joint)->GetJointAngle()) : 0;
}

float HingeJoint::JointSpeed() const {
    return _joint ? ToDegrees(internal::Box2D<b2RevoluteJoint>(_joint)->GetJointSpeed()) : 0;
}

}  // namespace ka
