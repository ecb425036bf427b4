/*
 * Adds a force unless physics is paused or the body is unsimulated, as a spawn shadow's is.
 */
#include "game/items/Thrust.h"

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace game {

void ApplyThrust(ka::RigidBody& body, glm::vec2 force) {
    if (!body.Simulated || Game::IsPhysicsPaused(body.Context())) return;
    body.AddForce(force);
}

}  // namespace game
