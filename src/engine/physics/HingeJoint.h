#pragma once
#include "engine/physics/Joint.h"

namespace ka {

// The two bodies turn about one shared point, within limits and with an optional motor. Angles
// in degrees; on a mirrored object the limits are mirrored too.
class HingeJoint : public Joint {
public:
    bool UseLimits = false;
    float LowerAngle = 0;
    float UpperAngle = 0;
    bool UseMotor = false;
    float MotorSpeed = 0;  // degrees per second
    float MaxMotorTorque = 0;
    bool AutoConfigureReferenceAngle = true;  // at the first build: the bodies' angle then
    float ReferenceAngle = 0;
    static void Declare(Fields<HingeJoint>& fields);

    float JointAngle() const;  // connected body against this one, from the reference
    float JointSpeed() const;  // degrees per second

protected:
    internal::JointHandle* Create(const internal::JointFrame& frame) override;
    void Push() override;

private:
    struct Pushed {
        bool useLimits, useMotor;
        float lower, upper, motorSpeed, maxMotorTorque;
        bool operator==(const Pushed&) const = default;
    };

    bool _referenceConfigured = false;
    Pushed _pushed{};
    bool _hasPushed = false;
    bool _mirrored = false;
};

}  // namespace ka
