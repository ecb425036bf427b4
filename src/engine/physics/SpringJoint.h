#pragma once
#include <cmath>

#include "engine/physics/Joint.h"

namespace ka {

// Pulls the anchors towards Distance apart, softly (Frequency 0 makes it a rigid rod).
class SpringJoint : public Joint {
public:
    float Frequency = 1;
    float DampingRatio = 0;
    float Distance = 1;
    bool AutoConfigureDistance = true;  // at the first build: how far apart the anchors are
    static void Declare(Fields<SpringJoint>& fields);

protected:
    internal::JointHandle* Create(const internal::JointFrame& frame) override;
    void Push() override;
    bool SettingsFinite() const override { return std::isfinite(Distance); }
};

}  // namespace ka
