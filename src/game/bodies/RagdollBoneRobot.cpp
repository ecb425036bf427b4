/*
 * Rejects a robot limb whose _ragdoll is set to another kind of body; an unset one passes, and
 * RagdollBone then ignores its knocks.
 */
#include "game/bodies/RagdollBoneRobot.h"

#include <string>

#include "engine/core/reflection/Register.h"
#include "game/bodies/RagdollRobotItem.h"

namespace game {

void RagdollBoneRobot::Declare(ka::Fields<RagdollBoneRobot>& f) {
    f.Check("_ragdoll", [](const RagdollBoneRobot& bone) -> std::string {
        const RagdollItem* body = bone.Ragdoll();
        return !body || dynamic_cast<const RagdollRobotItem*>(body) ? "" : "names a body that is not a RagdollRobotItem";
    });
}

}  // namespace game
