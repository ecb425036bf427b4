#pragma once
#include <glm/glm.hpp>

namespace ka {
class RigidBody;
}

namespace game {

// A push that lasts (a propeller's, a jet's, a rocket's), given from FixedUpdate: once per physics
// step, so a body gets the same push per second of simulated time whatever the frame rate. Nothing
// while the physics stands still: the force would pile up for the first step after the pause.
void ApplyContinuousForce(ka::RigidBody& body, glm::vec2 force);

}  // namespace game
