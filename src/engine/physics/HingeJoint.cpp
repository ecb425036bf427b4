#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsMath.h"

namespace ka {

void HingeJoint::Declare(Fields<HingeJoint>& fields) {
    fields.Field("UseLimits", &HingeJoint::UseLimits)
        .Field("LowerAngle", &HingeJoint::LowerAngle)
        .Field("UpperAngle", &HingeJoint::UpperAngle)
        .Field("UseMotor", &HingeJoint::UseMotor)
        .Field("MotorSpeed", &HingeJoint::MotorSpeed)
        .Field("MaxMotorTorque", &HingeJoint::MaxMotorTorque)
        .Field("AutoConfigureReferenceAngle", &HingeJoint::AutoConfigureReferenceAngle)
        .Field("ReferenceAngle", &HingeJoint::ReferenceAngle);
}
KA_COMPONENT(HingeJoint, Joint);

b2Joint* HingeJoint::Create(b2World& world, const Frame& frame) {
    if (AutoConfigureReferenceAngle && !_referenceConfigured)
        ReferenceAngle = ToDegrees(frame.b->GetAngle() - frame.a->GetAngle());
    _referenceConfigured = true;
    _mirrored = frame.mirrored;
    b2RevoluteJointDef def;
    Fill(def, frame);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    def.referenceAngle = ToRadians(ReferenceAngle);
    return world.CreateJoint(&def);
}

void HingeJoint::Push() {
    auto* joint = static_cast<b2RevoluteJoint*>(_joint);
    joint->EnableLimit(UseLimits);
    const float lower = ToRadians(_mirrored ? -UpperAngle : LowerAngle);
    const float upper = ToRadians(_mirrored ? -LowerAngle : UpperAngle);
    if (joint->GetLowerLimit() != lower || joint->GetUpperLimit() != upper) joint->SetLimits(lower, upper);
    joint->EnableMotor(UseMotor);
    joint->SetMotorSpeed(ToRadians(MotorSpeed));
    joint->SetMaxMotorTorque(MaxMotorTorque);
}

float HingeJoint::JointAngle() const {
    return _joint ? ToDegrees(static_cast<b2RevoluteJoint*>(_joint)->GetJointAngle()) : 0;
}

float HingeJoint::JointSpeed() const {
    return _joint ? ToDegrees(static_cast<b2RevoluteJoint*>(_joint)->GetJointSpeed()) : 0;
}

}  // namespace ka
