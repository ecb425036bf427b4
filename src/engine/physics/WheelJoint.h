#pragma once
#include "engine/physics/Joint.h"

namespace ka {

// A wheel (the connected body) on a sprung axle along Axis of this body, with a motor.
class WheelJoint : public Joint {
public:
    glm::vec2 Axis{0, 1};  // suspension direction, in this body's frame
    float Frequency = 2;
    float DampingRatio = 0.7f;
    bool UseMotor = false;
    float MotorSpeed = 0;  // degrees per second
    float MaxMotorTorque = 10000;
    static void Declare(Fields<WheelJoint>& fields);

protected:
    internal::JointHandle* Create(const internal::JointFrame& frame) override;
    void Push() override;
};

}  // namespace ka
