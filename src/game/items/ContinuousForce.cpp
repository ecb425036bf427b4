/*
 * Adds a force to a body unless physics is paused in the body's context.
 */
#include "game/items/ContinuousForce.h"

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace game {

void ApplyContinuousForce(ka::RigidBody& body, glm::vec2 force) {
    if (Game::IsPhysicsPaused(body.Context())) return;
    body.AddForce(force);
}

}  // namespace game
