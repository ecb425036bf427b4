#pragma once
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
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Push() override;

private:
    bool _targetConfigured = false;
};

}  // namespace ka
