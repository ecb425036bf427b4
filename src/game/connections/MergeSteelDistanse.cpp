/*
 * Makes the rod's single joint between two points and fixes its length.
 */
#include "game/connections/MergeSteelDistanse.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/DistanceJoint.h"

namespace game {

void MergeSteelDistanse::Declare(ka::Fields<MergeSteelDistanse>& f) {
    f.State("_dintanseJoint2d", &MergeSteelDistanse::_joint);
}

void MergeSteelDistanse::Build(glm::vec3 pos1, glm::vec3 pos2) {
    auto& joint = AddJoint<ka::DistanceJoint>(pos1, pos2, true);
    KeepDistance(joint);
    // With only the maximum enforced, the ends could still be pushed closer together.
    joint.MaxDistanceOnly = false;
}

}  // namespace game
