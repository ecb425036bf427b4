/*
 * Launches rockets built from a template along the line the launcher points. An activation fires
 * one at once, while a double touch starts a routine that keeps firing until a touch ends. Claim
 * stores the holder's limbs, and Fire reads them to let rockets pass through whoever holds the
 * launcher.
 */
#include "game/weapons/RPGItem.h"

#include <cmath>

#include "engine/core/reflection/LoadError.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bodies/Muscle.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

void RPGItem::Declare(ka::Fields<RPGItem>& f) {
    f.Field("_bullet", &RPGItem::_bullet)
        .Field("_timePerShoot", &RPGItem::_timePerShoot)
        .Field("_launchSound", &RPGItem::_launchSound)
        .Check("_bullet", [](const RPGItem& launcher) -> std::string {
            if (!launcher._bullet) return "a launcher needs the template of its rocket";
            // The reference alone does not tell what the rocket is made of, so one is built aside
            // and searched for the collider Fire needs.
            const auto rocket = ka::TemplateLibrary::Of(launcher.Context()).BuildAside(*launcher._bullet.target);
            if (rocket->GetComponent<ka::Collider>()) return "";
            return "the rocket " + ka::Quoted(launcher._bullet.name) + " needs a collider on its own object";
        });
}

void RPGItem::Awake() {
    GunArmsItem::Awake();
    _audio = GetComponent<ka::AudioSource>();
}

void RPGItem::Activate() { Fire(); }

void RPGItem::Fire() {
    if (!_bullet || !_collider) return;
    const ka::Transform& own = GetTransform();
    ka::SceneObject* rocket = ka::Instantiate(Context(), _bullet, own.Position2D());
    if (!rocket) return;
    ka::Transform& flight = rocket->GetTransform();
    // Instantiate took only the 2D position; this puts the rocket at the launcher's full one.
    flight.SetPosition(own.Position());
    if (ka::Collider* body = rocket->GetComponent<ka::Collider>()) {
        const ka::Physics physics(Context());
        // Both start at the same spot, so a rocket that blasts on its first contact would
        // otherwise go off inside the launcher.
        physics.IgnoreCollision(*body, *_collider);
        if (IsClaim())
            for (const ka::Ref<ka::Collider>& limb : _muscle)
                if (limb) physics.IgnoreCollision(*body, *limb);
    }
    // With a right axis of (0, 1) and a FlipX of -1 the aim is (0, -1), and the rocket is turned
    // to -90 degrees.
    const glm::vec2 aim = glm::vec2(own.Right()) * FlipX();
    flight.SetAngle(glm::degrees(std::atan2(aim.y, aim.x)));
    WeaponEffects::Sound(_audio.Get(), _launchSound);
}

ka::Routine RPGItem::Shoot() {
    while (true) {
        // The wait comes first: at the default 0.5 the rockets leave 0.5 and 1 second after the
        // double touch.
        co_await ka::Wait(_timePerShoot);
        if (Object().IsDestroying()) co_return;
        Fire();
    }
}

void RPGItem::StartDoubleTouch(glm::vec3) {
    // Without this a second double touch would overwrite the handle and leave the earlier routine
    // firing with nothing to stop it.
    StopShooting();
    _routine = StartRoutine(Shoot());
}

void RPGItem::StopShooting() {
    if (!_routine) return;
    StopRoutine(_routine);
    // IsFiring reads this handle, so it has to be emptied as well as stopped.
    _routine = {};
}

void RPGItem::EndDoubleTouch() { StopShooting(); }

void RPGItem::EndFirstouch() { StopShooting(); }

void RPGItem::Claim(const std::vector<Muscle*>& muscles, ILiftable& liftable) {
    GunArmsItem::Claim(muscles, liftable);
    // Limbs of the previous holder would otherwise stay in the list and be passed through too.
    _muscle.clear();
    for (const Muscle* limb : muscles)
        if (limb) _muscle.emplace_back(limb->Collider.Get());
}

}  // namespace game
