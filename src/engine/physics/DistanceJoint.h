#pragma once
#include <cmath>

#include "engine/physics/Joint.h"

namespace ka {

// Keeps the anchors Distance apart: both ways, or with MaxDistanceOnly like a rope, which lets
// them come closer but not farther.
class DistanceJoint : public Joint {
public:
    float Distance = 1;
    bool AutoConfigureDistance = true;  // at the first build: how far apart the anchors are
    bool MaxDistanceOnly = false;
    static void Declare(Fields<DistanceJoint>& fields);

protected:
    internal::JointHandle* Create(const internal::JointFrame& frame) override;
    void Push() override;
    bool SettingsFinite() const override { return std::isfinite(Distance); }
};

}  // namespace ka
