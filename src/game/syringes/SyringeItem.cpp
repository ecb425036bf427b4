/*
 * Takes a syringe from its first contact to its release. A trigger contact with a tagged limb
 * leads to Stick, which parents the syringe to the limb and starts the tween that empties the
 * liquid; at its end Inject finds the body and Substance calls the matching answer. _isInject is
 * set at that point, and from then on new contacts are ignored and DeInject can free the syringe.
 */
#include "game/syringes/SyringeItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/bodies/RagdollItem.h"
#include "game/creatures/LivingItem.h"
#include "game/syringes/Substance.h"
#include "game/weapons/WeaponEffects.h"

namespace game {
namespace {
constexpr ka::FieldRange injectionTimes{0, 600};
constexpr float emptyingDelay = 1;
}  // namespace

void SyringeItem::Declare(ka::Fields<SyringeItem>& f) {
    f.Field("_syringeType", &SyringeItem::_syringeType)
        .Field("_substance", &SyringeItem::_substance)
        .Field("_timeInjection", &SyringeItem::_timeInjection, injectionTimes)
        .Field("_sprite", &SyringeItem::_sprite)
        .Field("_stickSound", &SyringeItem::_stickSound)
        .State("_isInject", &SyringeItem::_isInject)
        .Check("", [](const SyringeItem& syringe) -> std::string {
            for (ka::Collider* collider : syringe.Object().GetComponentsInChildren<ka::Collider>(true))
                if (collider->IsTrigger) return "";
            return "a syringe needs a trigger collider for its needle";
        });
}

void SyringeItem::Awake() {
    Item::Awake();
    _audio = GetComponent<ka::AudioSource>();
    // The selection tint and the spawn shadow act on the syringe's own picture.
    if (!_sprite) return;
    _spriteRenderer = _sprite;
    // Only the part on the syringe's own object gets this picture; other parts keep their
    // renderers.
    for (ItemPart& part : _parts)
        if (part.Object == &Object()) part.Renderer = _sprite;
}

void SyringeItem::OnTriggerEnter2D(ka::Collider& other) {
    if (_isInject) return;
    if (other.Object().CompareTag("Human") || other.Object().CompareTag("Animal")) Stick(other);
}

void SyringeItem::Stick(ka::Collider& limb) {
    // A kinematic body keeps the velocity it had; stuck, it moves only with the limb.
    if (_rigidBody) {
        _rigidBody->Kinematic = true;
        _rigidBody->SetVelocity({0, 0});
        _rigidBody->SetAngularVelocity(0);
    }
    WeaponEffects::Sound(_audio.Get(), _stickSound);
    Object().SetLayer("Syringe");
    Object().SetParent(&limb.Object(), true);
    // The injection hangs on the liquid's tween, so without a liquid the syringe sticks and
    // injects nothing.
    if (!_substance) return;
    ka::Transform& liquid = _substance->GetTransform();
    // The limb may be deleted while the liquid sinks; the completion then finds the Ref empty and
    // injects nothing.
    ka::Ref<ka::SceneObject> into = &limb.Object();
    // Shrinks the liquid's height alone to zero. With a _timeInjection of 2 and the delay of 1,
    // the substance acts 3 seconds after the needle stuck.
    ka::Tweens::To(
        *_substance, [&liquid] { return liquid.LocalScale().y; },
        [&liquid](float y) {
            const glm::vec3 s = liquid.LocalScale();
            liquid.SetLocalScale({s.x, y, s.z});
        },
        0, _timeInjection)
        .SetDelay(emptyingDelay)
        .OnComplete([this, into] {
            if (into) Inject(*into);
        });
}

void SyringeItem::Inject(ka::SceneObject& limb) {
    // A human's RagdollItem is looked for up the limb's parents, a creature's LivingItem on the
    // limb itself.
    if (limb.CompareTag("Human")) {
        if (RagdollItem* body = limb.GetComponentInParent<RagdollItem>()) Substance::Inject(*body, _syringeType, *this);
    } else if (LivingItem* creature = limb.GetComponent<LivingItem>()) {
        Substance::Inject(*creature, _syringeType, *this);
    }
    _isInject = true;
}

// Before the injection a touch changes nothing, because DeInject returns early.
void SyringeItem::StartFirstTouch(ka::Collider*) { DeInject(); }

// A stuck syringe is carried by its limb's object; a body of its own that fell as well would be
// moved by both, each step, with its joints pulling on what they hold.
void SyringeItem::Freeze() {
    // The base goes first so that the line below has the last word on a stuck body.
    Item::Freeze();
    if (Stuck() && _rigidBody) _rigidBody->Kinematic = true;
}

// The parent is the sign, not _isInject, so this is already true while the liquid is still
// sinking.
bool SyringeItem::Stuck() const { return Object().Parent() != nullptr; }

void SyringeItem::DeInject() {
    if (!_isInject) return;
    // A frozen syringe stays kinematic when let go; any other is handed back to the physics.
    if (_rigidBody) _rigidBody->Kinematic = IsFreeze();
    Object().SetLayer("Default");
    Object().SetParent(nullptr, true);
}

}  // namespace game
