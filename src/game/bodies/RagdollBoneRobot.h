#pragma once
#include "game/bodies/RagdollBone.h"

namespace game {

// The robot's limb: a hard knock dents it, by the same rule as a human limb bruises. The body it
// reports to must be a robot, which the template is held to when it loads.
class RagdollBoneRobot : public RagdollBone {
public:
    static void Declare(ka::Fields<RagdollBoneRobot>& f);
};

}  // namespace game
