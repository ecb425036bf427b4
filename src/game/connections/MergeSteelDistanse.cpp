#include "game/connections/MergeSteelDistanse.h"

#include "engine/core/Register.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/RigidBody.h"

namespace game {

void MergeSteelDistanse::Declare(ka::Fields<MergeSteelDistanse>& f) {
    f.State("_dintanseJoint2d", &MergeSteelDistanse::_joint);
}

void MergeSteelDistanse::Build(glm::vec3 pos1, glm::vec3 pos2) {
    ka::DistanceJoint* joint = _mainRb->Object().AddComponent<ka::DistanceJoint>();
    Anchor(*joint, pos1, pos2, true);
    joint->AutoConfigureDistance = false;
    joint->Distance = glm::distance(glm::vec2(StartPoint()), glm::vec2(EndPoint()));
    joint->MaxDistanceOnly = false;
}

}  // namespace game
