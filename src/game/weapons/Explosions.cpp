/*
 * Turns a blast into impulses on bodies and damage calls on the items that own the colliders
 * found.
 */
#include "game/weapons/Explosions.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/scene/Layers.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/items/Item.h"

namespace game {

void Explosions::AddExplosionForce(ka::RigidBody& rb, float explosionForce, glm::vec2 explosionPosition,
                                   float explosionRadius, float upwardsModifier, ForceMode mode) {
    glm::vec2 offset = rb.Position() - explosionPosition;
    const float d = glm::length(offset) / explosionRadius;
    glm::vec2 direction(0);
    if (upwardsModifier == 0) {
        // The offset is divided by a fraction of the radius, not by its own length. At distance 2
        // and radius 4, d is 0.5 and the direction is 4 long; t is 0.5, so a force of 10 gives a
        // push of 20, which is 10 x (4 - 2).
        if (d > 0) direction = offset / d;
    } else {
        // On this branch the direction has length 1, and the falloff still uses the distance taken
        // before the offset was raised.
        offset.y += upwardsModifier;
        const float length = glm::length(offset);
        if (length > 1e-5f) direction = offset / length;
    }
    const float t = std::clamp(1 - d, 0.0f, 1.0f);
    const glm::vec2 push = direction * (t * explosionForce);
    if (mode == ForceMode::Impulse)
        rb.AddImpulse(push);
    else
        rb.AddForce(push);
}

void Explosions::Sweep(const ka::Transform& centre, float radius, float force) {
    const ka::Engine& engine = centre.Object().Context();
    const int wall = engine.LayerNames().NameToLayer("Wall");
    for (ka::Collider* collider : ka::Physics(engine).OverlapCircleAll(centre.Position2D(), radius)) {
        ka::RigidBody* body = collider->AttachedRigidBody();
        if (!body) continue;
        AddExplosionForce(*body, force, centre.Position2D(), radius, 0, ForceMode::Impulse);
        if (collider->Object().Layer() == wall) continue;
        if (Item* item = Item::Of(*collider)) item->GetDamageFromTNT(centre.Position2D(), collider);
    }
}

}  // namespace game
