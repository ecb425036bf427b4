/*
 * Flies a firework and ends it. Activation starts a routine that plays the trail and the launch
 * sound, waits out the flight, bursts and asks for deletion a second later. Meanwhile the fixed
 * step reads the handle of that same routine to decide whether to push the body.
 */
#include "game/weapons/FireworkItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/EventBus.h"
#include "game/items/Thrust.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

void FireworkItem::Declare(ka::Fields<FireworkItem>& f) {
    f.Field("_timeExplosion", &FireworkItem::_timeExplosion)
        .Field("_force", &FireworkItem::_force)
        .Field("_explosion", &FireworkItem::_explosion)
        .Field("_trail", &FireworkItem::_trail)
        .Field("_launchSound", &FireworkItem::_launchSound)
        .Field("_burstSound", &FireworkItem::_burstSound)
        .Check("_timeExplosion", [](const FireworkItem& f) {
            return f._timeExplosion >= 0 ? "" : "expected a flight of 0 seconds or more, got " + std::to_string(f._timeExplosion);
        });
}

void FireworkItem::Awake() {
    Item::Awake();
    _audio = GetComponent<ka::AudioSource>();
}

void FireworkItem::Activate() {
    // While the handle is set a further activation is ignored; a second routine would bring a
    // second burst.
    if (IsLit()) return;
    _explosionRoutine = StartRoutine(Explosion());
}

// The thrust follows the firework's heading: lit on its side it flies sideways. After the burst
// its body is out of the world and the push goes nowhere.
void FireworkItem::FixedUpdate() {
    Item::FixedUpdate();
    if (IsLit() && _rigidBody && !Object().IsDestroying())
        ApplyThrust(*_rigidBody, glm::vec2(GetTransform().Up()) * static_cast<float>(_force));
}

ka::Routine FireworkItem::Explosion() {
    WeaponEffects::Play(_trail.Get());
    WeaponEffects::Sound(_audio.Get(), _launchSound);
    co_await ka::Wait(static_cast<float>(_timeExplosion));
    // The object may have been destroyed during the flight, and then there is nothing left to
    // burst.
    if (Object().IsDestroying()) co_return;
    Burst();
    // The object stays for a second after the burst, hidden and out of the physics, which leaves
    // the sparks and the sound time to play.
    co_await ka::Wait(1);
    if (!Object().IsDestroying()) Delete();
}

void FireworkItem::Burst() {
    WeaponEffects::Play(_explosion.Get());
    WeaponEffects::Sound(_audio.Get(), _burstSound);
    WeaponEffects::Stop(_trail.Get());
    if (_rigidBody) _rigidBody->Simulated = false;
    if (_collider) _collider->SetEnabled(false);
    if (_spriteRenderer) _spriteRenderer->Visible = false;
    // Listeners are told at the burst, a second before Delete is called.
    EventBus::Of(Context()).OnDestroySceneObject.Invoke(Object());
}

}  // namespace game
