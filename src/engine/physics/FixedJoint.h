#pragma once
#include "engine/physics/Joint.h"

namespace ka {

// Holds the two bodies in the placement they had when it was built (Frequency 0: rigid).
class FixedJoint : public Joint {
public:
    float Frequency = 0;
    float DampingRatio = 0;
    static void Declare(Fields<FixedJoint>& fields);

protected:
    internal::JointHandle* Create(const internal::JointFrame& frame) override;
    void Push() override;

private:
    bool _referenceConfigured = false;
    float _referenceAngle = 0;
};

}  // namespace ka
