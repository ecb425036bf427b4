/*
 * Builds a Box2D wheel joint whose axis is fixed at creation, while Push refreshes the spring and
 * motor on the live joint. A changed Axis therefore has no effect until Create runs again.
 */
#include "engine/physics/WheelJoint.h"

#include "engine/core/Register.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsMath.h"

namespace ka {

void WheelJoint::Declare(Fields<WheelJoint>& fields) {
    fields.Field("Axis", &WheelJoint::Axis, limits::SignedFactor)
        .Field("Frequency", &WheelJoint::Frequency, limits::Factor)
        .Field("DampingRatio", &WheelJoint::DampingRatio, limits::Factor)
        .Field("UseMotor", &WheelJoint::UseMotor)
        .Field("MotorSpeed", &WheelJoint::MotorSpeed, limits::AngularSpeed)
        .Field("MaxMotorTorque", &WheelJoint::MaxMotorTorque, limits::Strength);
}

b2Joint* WheelJoint::Create(b2World& world, const Frame& frame) {
    b2WheelJointDef def;
    Fill(def, frame);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    b2Vec2 axis = ToB2(Axis);
    // Normalize returns the old length, so (0, 2) becomes (0, 1), while a near-zero axis, which
    // has no direction, falls back to straight up.
    if (axis.Normalize() < b2_epsilon) axis = b2Vec2(0, 1);
    def.localAxisA = axis;
    return world.CreateJoint(&def);
}

void WheelJoint::Push() {
    auto* joint = static_cast<b2WheelJoint*>(_joint);
    float stiffness, damping;
    // With two movable bodies the spring uses their reduced mass: 3 kg and 1 kg count as 0.75 kg.
    b2LinearStiffness(stiffness, damping, Frequency, DampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    joint->EnableMotor(UseMotor);
    joint->SetMotorSpeed(ToRadians(MotorSpeed));
    joint->SetMaxMotorTorque(MaxMotorTorque);
}

}  // namespace ka
