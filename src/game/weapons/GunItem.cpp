/*
 * Fires instant bullets, singly or from a repeating routine. Both ways go through one shot
 * function, which casts the ray, draws the trail, plays the effects and passes the damage to the
 * item struck. The trail's object is the muzzle, so without a trail no shot is made. Being held by
 * a ragdoll is tracked apart from firing and affects freezing and deletion.
 */
#include "game/weapons/GunItem.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/EventBus.h"
#include "game/weapons/LastTarget.h"
#include "game/weapons/WeaponEffects.h"
#include "game/weapons/WeaponHold.h"

namespace game {
namespace {
constexpr int wallLayer = 9;
}

void GunItem::Declare(ka::Fields<GunItem>& f) {
    f.Field("_isActive", &GunItem::_isActive)
        .Field("_isRotationActive", &GunItem::_isRotationActive)
        .Field("_bulletTrail", &GunItem::_bulletTrail)
        .Field("_timingClearBulletTrail", &GunItem::_timingClearBulletTrail)
        .Field("_rateOfFire", &GunItem::_rateOfFire)
        .Field("_flash", &GunItem::_flash)
        .State("_lastShootItem", &GunItem::_lastShootItem)
        .State("_lastShootGO", &GunItem::_lastShootGO)
        .State("_isClaim", &GunItem::_isClaim)
        .Field("_shotSound", &GunItem::_shotSound)
        .Field("_hitSound", &GunItem::_hitSound)
        .Check("_bulletTrail", [](const GunItem& g) -> std::string { return g._bulletTrail ? "" : "a gun needs a bullet trail (a LineRenderer at its muzzle)"; })
        .Check("_flash", [](const GunItem& g) -> std::string { return g._flash ? "" : "a gun needs a muzzle flash (a ParticleSystem)"; })
        .Check("", [](const GunItem& g) -> std::string {
            return g.Object().GetComponent<ka::Collider>() ? "" : "a weapon needs a collider on its own object";
        });
}

float GunItem::FlipX() const { return Object().GetTransform().LocalScale().x; }

void GunItem::Activate() {
    Shot(GetTransform().Right());
    // The handle of this routine is not kept, so letting go of the gun does not cancel it.
    StartRoutine(ClearTrailAfter(_timingClearBulletTrail));
}

void GunItem::Shot(glm::vec3 rightAxis) {
    if (!_bulletTrail) return;
    WeaponEffects::Sound(_audio.Get(), _shotSound);
    const ka::Transform& muzzle = _bulletTrail->GetTransform();
    // The scale carries the mirroring: at -1, a right axis of (1, 0) becomes a direction of (-50,
    // 0).
    const glm::vec2 direction = FlipX() * glm::vec2(rightAxis) * 50.0f;
    const std::optional<ka::RaycastHit2D> hit = ka::Physics(Context()).Raycast(muzzle.Position2D(), direction);
    // The shot has already been heard by now, but a ray that meets nothing gets no trail, flash or
    // hit sound.
    if (!hit || !hit->HitCollider) return;
    _bulletTrail->Points = {muzzle.Position2D(), hit->Point};
    WeaponEffects::Play(_flash.Get());
    WeaponEffects::Sound(_audio.Get(), _hitSound);
    ka::Collider& struck = *hit->HitCollider;
    if (struck.Object().Layer() == wallLayer) return;
    if (Item* target = TargetOf(struck)) target->GetDamageFromGun(hit->Point, &struck, muzzle.Position2D());
}

Item* GunItem::TargetOf(ka::Collider& collider) { return LastTarget::Find(_lastShootItem, _lastShootGO, collider); }

void GunItem::ClearTrail() {
    if (_bulletTrail) _bulletTrail->Points = {glm::vec2(0), glm::vec2(0)};
}

ka::Routine GunItem::ClearTrailAfter(float seconds) {
    co_await ka::Wait(seconds);
    ClearTrail();
}

ka::Routine GunItem::Shoot() {
    // Waiting first means that a touch shorter than this pause fires nothing. The value is a pause
    // in seconds, so a larger one fires more slowly: with the defaults of 0.1 and 0.05, shots are
    // about 0.15 seconds apart.
    co_await ka::Wait(_rateOfFire);
    while (true) {
        Shot(_bulletTrail ? _bulletTrail->GetTransform().Right() : GetTransform().Right());
        co_await ka::Wait(_timingClearBulletTrail);
        ClearTrail();
        co_await ka::Wait(_rateOfFire);
    }
}

void GunItem::StartDoubleTouch(glm::vec3) {
    // A routine still running is stopped before its handle is overwritten; otherwise it would go
    // on firing with nothing left to stop it by.
    StopRoutine(_fireRoutine);
    _fireRoutine = StartRoutine(Shoot());
}

void GunItem::StopFire() {
    if (_fireRoutine) {
        StopRoutine(_fireRoutine);
        _fireRoutine = {};
    }
    // The routine may have been stopped between a shot and its own clearing, which would leave the
    // trail on screen, so it is cleared here.
    ClearTrail();
}

void GunItem::EndDoubleTouch() { StopFire(); }

void GunItem::EndFirstouch() { StopFire(); }

void GunItem::Flip() {
    Item::Flip();
    if (_flash) _flash->GetTransform().SetLocalAngle(FlipX() > 0 ? 0.0f : 180.0f);
}

void GunItem::Freeze() {
    if (!_isClaim) Item::Freeze();
}

void GunItem::Delete() {
    if (ILiftable* holder = _isClaim ? _ragdollLift.Get() : nullptr) holder->DeleteClaimObject();
    ka::SceneObject& object = Object();
    // Item::Delete is not called on this path, so a change made there does not reach guns. The
    // event goes out before Destroy, while listeners can still be handed the object.
    EventBus::Of(Context()).OnDestroySceneObject.Invoke(object);
    object.Destroy();
}

void GunItem::Claim(const std::vector<Muscle*>& muscles, ILiftable& liftable) {
    _ragdollLift = HolderRef(liftable);
    _isClaim = true;
    WeaponHold::Hold(_rigidBody.Get(), _collider.Get(), muscles, true);
}

void GunItem::UnClaim(const std::vector<Muscle*>& muscles, ILiftable&) {
    _ragdollLift = {};
    _isClaim = false;
    WeaponHold::Hold(_rigidBody.Get(), _collider.Get(), muscles, false);
}

void GunItem::Awake() {
    Item::Awake();
    _audio = GetComponent<ka::AudioSource>();
}

}  // namespace game
