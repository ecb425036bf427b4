#include "game/weapons/WeaponHold.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/bodies/Muscle.h"
#include "game/items/ILiftable.h"

namespace game {

void WeaponHold::Hold(ka::RigidBody* body, ka::Collider* weapon, const std::vector<Muscle*>& muscles, bool held) {
    if (held && body) {
        body->Kinematic = true;
        // A kinematic body keeps whatever speed it had: one taken up while still sliding or
        // tumbling would drift away from the hand for ever.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    for (Muscle* muscle : muscles)
        if (muscle && muscle->Collider && weapon) ka::Physics(weapon->Context()).IgnoreCollision(*muscle->Collider, *weapon, held);
    if (!held && body) body->Kinematic = false;
}

HolderRef::HolderRef(ILiftable& liftable) : _liftable(&liftable) {
    if (const auto* life = dynamic_cast<const ka::Lifetime*>(&liftable)) _life = life->LifeToken();
}

}  // namespace game
