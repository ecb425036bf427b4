/*
 * Takes an explosive from being lit to being removed. Activate and the two damage handlers all go
 * through Light, which starts a single routine: a delay, the blast, one more second, then Delete.
 * The routine's handle doubles as the lit flag, so it must stay set once the countdown has begun.
 * The object can be deleted during either wait, which is why IsGone is asked after both.
 */
#include "game/weapons/TNTItem.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/EventBus.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

void TNTItem::Declare(ka::Fields<TNTItem>& f) {
    f.Field("_chika", &TNTItem::_chika)
        .Field("_timeExplosion", &TNTItem::_timeExplosion)
        .Field("_radiusExplosion", &TNTItem::_radiusExplosion)
        .Field("_explosionForce", &TNTItem::_explosionForce)
        .Field("_explosion", &TNTItem::_explosion)
        .Field("_isDamageFromTnt", &TNTItem::_isDamageFromTnt)
        .Field("_isDamageFromGun", &TNTItem::_isDamageFromGun)
        .Field("_blastSound", &TNTItem::_blastSound)
        .Field("_shake", &TNTItem::_shake)
        .Check("_radiusExplosion",
               [](const TNTItem& t) {
                   // The default radius of 0 fails this check, so a template has to set its own.
                   return t._radiusExplosion > 0 ? "" : "expected a blast radius above 0, got " + std::to_string(t._radiusExplosion);
               })
        .Check("_timeExplosion",
               [](const TNTItem& t) {
                   return t._timeExplosion >= 0 ? "" : "expected a delay of 0 seconds or more, got " + std::to_string(t._timeExplosion);
               })
        .Check("", [](const TNTItem& t) -> std::string {
            return t.Object().GetComponent<ka::Collider>() ? "" : "an explosive needs a collider on its own object";
        });
}

void TNTItem::Light(ka::Routine routine) {
    // The caller has already made its routine by now; on a lit explosive that one is dropped and
    // the first countdown goes on.
    if (IsLit()) return;
    _explosionRoutine = StartRoutine(std::move(routine));
}

void TNTItem::Activate() {
    // Light checks this too, but an explosive lit by a bullet shows `_chika` until its blast, and
    // a press must not hide it early.
    if (IsLit()) return;
    if (_chika) _chika->SetActive(false);
    Light(Explosion(true));
}

void TNTItem::GetDamageFromGun(glm::vec2, ka::Collider*, glm::vec2) {
    if (_isDamageFromGun) Light(Explosion(true));
}

void TNTItem::GetDamageFromTNT(glm::vec2, ka::Collider*) {
    if (_isDamageFromTnt) Light(Explosion(true));
}

void TNTItem::Delete() {
    StopRoutine(_explosionRoutine);
    ka::SceneObject& object = Object();
    // Announced before Destroy, while listeners can still use the object. After a full countdown
    // they hear of it twice, since Blast has announced it already.
    EventBus::Of(Context()).OnDestroySceneObject.Invoke(object);
    object.Destroy();
}

void TNTItem::ExplosionPhysics() { Explosions::Sweep(GetTransform(), _radiusExplosion, _explosionForce); }

void TNTItem::Blast(ka::SceneObject* alsoHide) {
    WeaponEffects::Play(_explosion.Get());
    WeaponEffects::Sound(_audio.Get(), _blastSound);
    WeaponEffects::ShakeCamera(Context(), _shake);
    // Body and collider are switched off before ExplosionPhysics, so the explosive is out of the
    // simulation when its own sweep runs.
    if (_rigidBody) _rigidBody->Simulated = false;
    if (_collider) _collider->SetEnabled(false);
    if (_spriteRenderer) _spriteRenderer->Visible = false;
    if (alsoHide) alsoHide->SetActive(false);
    ExplosionPhysics();
    EventBus::Of(Context()).OnDestroySceneObject.Invoke(Object());
}

ka::Routine TNTItem::Explosion(bool hideChika) {
    co_await ka::Wait(_timeExplosion);
    if (IsGone()) co_return;
    Blast(hideChika ? _chika.Get() : nullptr);
    // The effect plays on for a second before the explosive goes.
    co_await ka::Wait(1);
    if (!IsGone()) Delete();
}

void TNTItem::Awake() {
    Item::Awake();
    _audio = GetComponent<ka::AudioSource>();
}

}  // namespace game
