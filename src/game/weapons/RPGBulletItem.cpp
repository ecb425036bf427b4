#include "game/weapons/RPGBulletItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/items/Thrust.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

void RPGBulletItem::Declare(ka::Fields<RPGBulletItem>& f) {
    f.Field("_force", &RPGBulletItem::_force).Field("_trail", &RPGBulletItem::_trail);
}

// Several contacts can begin in one step; the first lights the rocket, the rest find it lit.
void RPGBulletItem::OnCollisionEnter2D(const ka::Collision2D&) { Light(Explosion()); }

// The thrust follows the rocket's heading, so one that tumbles changes course; after the blast
// its body is out of the world and the push goes nowhere.
void RPGBulletItem::FixedUpdate() {
    Item::FixedUpdate();
    if (_rigidBody && !IsGone()) ApplyThrust(*_rigidBody, glm::vec2(GetTransform().Right()) * static_cast<float>(_force));
}

ka::Routine RPGBulletItem::Explosion() {
    // The smoke already in the air stays; no more comes from where the rocket was.
    WeaponEffects::Stop(_trail.Get());
    Blast(nullptr);
    co_await ka::Wait(1);
    if (!IsGone()) Delete();
}

}  // namespace game
