#pragma once
#include <glm/glm.hpp>

namespace ka {
class RigidBody;
}

namespace game {

// A push that goes on (a rocket's motor, a thruster). Called from FixedUpdate, it acts over the
// one physics step that follows, so a second of simulated time gets the same push whatever the
// frame rate, and slow motion slows the climb with everything else. While the simulation stands
// still nothing is added: the forces would wait for the next step and all go off at once.
void ApplyThrust(ka::RigidBody& body, glm::vec2 force);

}  // namespace game
