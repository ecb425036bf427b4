#pragma once
#include <cmath>

#include "engine/physics/Joint.h"

namespace ka {

// Drags the anchor towards a world point like a spring with a force limit (a finger's grab).
class TargetJoint : public Joint {
public:
    glm::vec2 Target{0, 0};
    bool AutoConfigureTarget = true;  // at the first build: the anchor's own position
    float MaxForce = 1000;
    float Frequency = 5;
    float DampingRatio = 0.7f;
    static void Declare(Fields<TargetJoint>& fields);

protected:
    internal::JointHandle* Create(const internal::JointFrame& frame) override;
    void Push() override;
    bool SettingsFinite() const override {
        return (AutoConfigureTarget && !_targetConfigured) || (std::isfinite(Target.x) && std::isfinite(Target.y));
    }

private:
    bool _targetConfigured = false;
};

}  // namespace ka
