/*
 * Hangs a wheel on a sprung, motorised axle: Create fixes the anchors and the axis in the bodies'
 * own frames, while Push sets the spring and motor values, which can change without a rebuild.
 */
#include "engine/physics/WheelJoint.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/internal/Joint.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/internal/Box2DMath.h"

namespace ka {

void WheelJoint::Declare(Fields<WheelJoint>& fields) {
    fields.Field("Axis", &WheelJoint::Axis, limits::SignedFactor)
        .Field("Frequency", &WheelJoint::Frequency, limits::Factor)
        .Field("DampingRatio", &WheelJoint::DampingRatio, limits::Factor)
        .Field("UseMotor", &WheelJoint::UseMotor)
        .Field("MotorSpeed", &WheelJoint::MotorSpeed, limits::AngularSpeed)
        .Field("MaxMotorTorque", &WheelJoint::MaxMotorTorque, limits::Strength);
}

internal::JointHandle* WheelJoint::Create(const internal::JointFrame& frame) {
    b2WheelJointDef def;
    internal::Fill(def, frame, *this);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    b2Vec2 axis = ToB2(Axis);
    // Normalize returns the old length, so a zero Axis is caught here and becomes straight up,
    // while (0, 3) becomes (0, 1).
    if (axis.Normalize() < b2_epsilon) axis = b2Vec2(0, 1);
    def.localAxisA = axis;
    return internal::Handle(frame.world.CreateJoint(&def));
}

void WheelJoint::Push() {
    auto* joint = internal::Box2D<b2WheelJoint>(_joint);
    float stiffness, damping;
    // Stiffness depends on the bodies' masses as well: Frequency 2 with an effective mass of 1
    // gives (2 * pi * 2)^2, about 158.
    b2LinearStiffness(stiffness, damping, Frequency, DampingRatio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    joint->EnableMotor(UseMotor);
    joint->SetMotorSpeed(ToRadians(MotorSpeed));
    joint->SetMaxMotorTorque(MaxMotorTorque);
}

}  // namespace ka
