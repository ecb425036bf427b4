#pragma once
#include "engine/core/scene/SceneObject.h"
#include "game/bodies/RagdollItem.h"

namespace game {

// The robot: the human's body, balance, poses, outfits and holding, step for step, in metal. Its
// wounds take other values (DamageProfile: every drawn pixel dents, a head shot costs what any
// shot costs, a blast punches a pinhole) and the camera follows its own object, not a limb. It
// takes no injections: its limbs are tagged "Robot", which syringes pass by.
class RagdollRobotItem : public RagdollItem {
public:
    RagdollRobotItem() : RagdollItem(robotDamage) {}

    ka::SceneObject* CameraFollow() override { return &Object(); }
};

}  // namespace game
