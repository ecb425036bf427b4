#pragma once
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
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Push() override;
};

}  // namespace ka
