/*
 * Burns what the nozzle points at, in ticks run by a single routine. The handle of that routine is
 * the firing state: the activate command toggles it, a second finger starts it, and either release
 * stops it. Each tick casts a ray, starts the flame and the roar if something was met, and passes
 * the burns to the item struck.
 */
#include "game/weapons/FlamethrowerItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/weapons/LastTarget.h"
#include "game/weapons/WeaponEffects.h"

namespace game {
namespace {
// Explosions looks its wall layer up by name, but here the number is fixed, so renumbering the
// layers means changing it too.
constexpr int wallLayer = 9;
}

void FlamethrowerItem::Declare(ka::Fields<FlamethrowerItem>& f) {
    f.Field("_distanseFire", &FlamethrowerItem::_distanseFire)
        .Field("_timePerDamage", &FlamethrowerItem::_timePerDamage)
        .Field("_shotPlace", &FlamethrowerItem::_shotPlace)
        .Field("_fire", &FlamethrowerItem::_fire)
        .State("_lastShootItem", &FlamethrowerItem::_lastShootItem)
        .State("_lastShootGO", &FlamethrowerItem::_lastShootGO)
        .Field("_roarSound", &FlamethrowerItem::_roarSound)
        .Check("_shotPlace", [](const FlamethrowerItem& f) -> std::string { return f._shotPlace ? "" : "a flamethrower needs its nozzle (an object)"; })
        .Check("_fire", [](const FlamethrowerItem& f) -> std::string { return f._fire ? "" : "a flamethrower needs its flame (a ParticleSystem)"; })
        .Check("_timePerDamage", [](const FlamethrowerItem& f) -> std::string {
            return f._timePerDamage > 0 ? "" : "expected a pause above 0 seconds, got " + std::to_string(f._timePerDamage);
        });
}

void FlamethrowerItem::Awake() {
    GunArmsItem::Awake();
    _audio = GetComponent<ka::AudioSource>();
}

void FlamethrowerItem::Activate() {
    if (_routine)
        StopFire();
    else
        StartFire();
}

void FlamethrowerItem::StartDoubleTouch(glm::vec3) {
    // Fire that is already running is kept. A second routine would overwrite the handle, and the
    // first could then no longer be stopped.
    if (!_routine) StartFire();
}

// Letting go of the flamethrower also ends fire that its activate command started.
void FlamethrowerItem::EndDoubleTouch() { StopFire(); }

void FlamethrowerItem::EndFirstouch() { StopFire(); }

void FlamethrowerItem::StartFire() { _routine = StartRoutine(Fire()); }

void FlamethrowerItem::StopFire() {
    if (!_routine) return;
    StopRoutine(_routine);
    _routine = {};
    WeaponEffects::Stop(_fire.Get());
    WeaponEffects::Loop(_audio.Get(), _roarSound, false);
}

ka::Routine FlamethrowerItem::Fire() {
    while (true) {
        // The burn comes before the wait, so the first tick falls at the start; with the default
        // pause of 0.1 there are about ten a second.
        Burn();
        co_await ka::Wait(_timePerDamage);
    }
}

void FlamethrowerItem::Burn() {
    if (!_shotPlace) return;
    const glm::vec2 origin = _shotPlace->GetTransform().Position2D();
    // The reach has no end: the aim gives only the way, reversed when mirrored.
    const glm::vec2 aim = FlipX() * glm::vec2(GetTransform().Right()) * _distanseFire;
    const std::optional<ka::RaycastHit2D> hit = ka::Physics(Context()).Raycast(origin, aim);
    // A miss leaves the flame and the roar as they are: still off if no tick has met anything,
    // still on if an earlier one started them.
    if (!hit || !hit->HitCollider) return;
    if (_fire && !_fire->IsPlaying()) WeaponEffects::Play(_fire.Get());
    WeaponEffects::Loop(_audio.Get(), _roarSound, true);
    ka::Collider& struck = *hit->HitCollider;
    if (struck.Object().Layer() == wallLayer) return;
    // The first burn looks the owner up afresh and the second goes through the cached target, so
    // dropping either call would change the damage done per tick.
    if (Item* owner = Item::Of(struck)) owner->GetDamageFromFire(hit->Point, &struck);
    if (Item* cached = LastTarget::Find(_lastShootItem, _lastShootGO, struck)) cached->GetDamageFromFire(hit->Point, &struck);
}

void FlamethrowerItem::Flip() {
    GunArmsItem::Flip();
    // FlipX is read after the base class has flipped: 1 gives an angle of 0, -1 gives 180.
    if (_fire) _fire->GetTransform().SetLocalAngle(FlipX() > 0 ? 0.0f : 180.0f);
}

}  // namespace game
