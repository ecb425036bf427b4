/*
 * Runs a body of hinged limbs: balance, grabbing, holding a weapon, flipping, freezing and
 * resizing. CheckLimbs vets the template, Awake lists the limbs as parts, and Start caches the
 * strengths, anchors and pictures that later code relies on. Each physics step, BalanceStep
 * notices lost hinges and steers the attached limbs through Turn. Limb.Force is the shared
 * control: a grab divides it, letting go restores it from _cachedForceRotation, and death sets it
 * to 0. _musclePointers, _cachedForceRotation and _pictures follow the order of _muscles, so limbs
 * must not be added or moved once these are filled.
 */
#include "game/bodies/RagdollItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace game {
namespace {
constexpr float grabWeakening = 3;
constexpr glm::vec2 pickUpBox{3, 3};

std::string LimbProblem(const Muscle& limb, const std::string& problem) {
    return "limb " + ka::Quoted(limb.Body->Object().Path()) + ": " + problem;
}

// The shortest signed turn from one angle to another, in (-180, 180].
float ShortestTurn(float from, float to) {
    const float d = to - from;
    // Brings the difference into one positive turn first. From 170 to -170, d is -340 and r is 20,
    // a short turn forward; from 10 to 350, r is 340, which the next line makes -20. The clamp
    // keeps rounding from leaving the range.
    const float r = std::clamp(d - 360.0f * std::floor(d / 360.0f), 0.0f, 360.0f);
    return r > 180 ? r - 360 : r;
}

void MirrorX(ka::Transform& t) {
    const glm::vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, s.y, s.z});
}
}  // namespace

void RagdollItem::Declare(ka::Fields<RagdollItem>& f) {
    f.Field("TargetRotationTopleg", &RagdollItem::TargetRotationTopleg)
        .Field("TargetRotationTopleg2", &RagdollItem::TargetRotationTopleg2)
        .Field("_animator", &RagdollItem::_animator)
        .Field("_muscles", &RagdollItem::_muscles)
        .Field("_isActive", &RagdollItem::_isActive)
        .Field("_isRotationActive", &RagdollItem::_isRotationActive)
        .Field("_clothes", &RagdollItem::_clothes)
        .Field("_centerActivateCollider", &RagdollItem::_centerActivateCollider)
        .Field("_placeClaimedGun", &RagdollItem::_placeClaimedGun)
        .State("CurrentClothesType", &RagdollItem::_currentClothesType)
        .State("_cachedForceRotation", &RagdollItem::_cachedForceRotation)
        .Field("_blood", &RagdollItem::_blood)
        .Field("_bloodColorStart", &RagdollItem::_bloodColorStart)
        .Field("_blooColorEnd", &RagdollItem::_blooColorEnd)
        .Field("_bruiseColor", &RagdollItem::_bruiseColor)
        .Field("_fireColor", &RagdollItem::_fireColor)
        .Field("_radiusBlood", &RagdollItem::_radiusBlood)
        .State("_hp", &RagdollItem::_hp)
        .State("_isDead", &RagdollItem::_isDead)
        .State("_isImmortality", &RagdollItem::_isImmortality)
        .Field("_colorZombie", &RagdollItem::_colorZombie)
        .Field("_colorTreshhold", &RagdollItem::_colorTreshhold, ka::FieldRange{0, 1})
        .Field("_radiusZombieBlood", &RagdollItem::_radiusZombieBlood, ka::FieldRange{0, 256})
        .Field("_radiusZombieClear", &RagdollItem::_radiusZombieClear, ka::FieldRange{0, 256})
        .Check("_muscles", [](const RagdollItem& body) { return body.CheckLimbs(); });
}

// What the balance, the limb loss and the private pictures rely on, checked when the template
// loads: one root "BodyCenter", every other limb hinged to another limb, and limb sprites that
// show their whole texture (the private copy takes every pixel and centres the new sprite).
std::string RagdollItem::CheckLimbs() const {
    // BalanceStep takes a missing hinge as a lost limb and exempts only this name, so a root
    // called anything else would count as torn off on the first step.
    if (std::none_of(_muscles.begin(), _muscles.end(), [](const Muscle& m) { return m.IsNamed("BodyCenter"); }))
        return "no limb is named \"BodyCenter\", the root every other limb hangs from";
    for (const Muscle& limb : _muscles) {
        if (!limb.Collider) return LimbProblem(limb, "has no collider");
        if (!limb.Renderer) return LimbProblem(limb, "has no SpriteRenderer");
        const auto sprite = limb.Renderer->GetSprite();
        if (!sprite) return LimbProblem(limb, "its sprite " + ka::Quoted(limb.Renderer->Sprite) + " cannot be loaded");
        const ka::Rect r = sprite->PixelRect();
        const ka::Texture& texture = *sprite->GetTexture();
        if (r.x != 0 || r.y != 0 || r.width != texture.Width() || r.height != texture.Height())
            return LimbProblem(limb, "its sprite covers only part of its texture " + ka::Quoted(limb.Renderer->Sprite) +
                                         "; a limb's sprite must show the whole picture");
        if (limb.IsNamed("BodyCenter")) {
            if (limb.Hinge) return LimbProblem(limb, "the root limb has a hinge, but it hangs from nothing");
            continue;
        }
        if (!limb.Hinge) return LimbProblem(limb, "has no hinge to its parent limb");
        // A hinge without a connected body is fixed to the world. A limb hinged to itself is
        // refused too, because the search below leaves the limb itself out.
        const ka::RigidBody* parent = limb.Hinge->ConnectedBody.Get();
        const bool inside = std::any_of(_muscles.begin(), _muscles.end(),
                                        [&](const Muscle& m) { return &m != &limb && m.Body.Get() == parent; });
        if (!inside)
            return LimbProblem(limb, "its hinge joins " +
                                         (parent ? ka::Quoted(parent->Object().Path()) + ", a body outside the ragdoll"
                                                 : std::string("the world")) +
                                         "; it must join another limb");
    }
    return "";
}

void RagdollItem::Awake() {
    Item::Awake();
    // The limbs are the parts: the body's own object has none of its own.
    _parts.clear();
    _musclePointers.clear();
    for (Muscle& limb : _muscles) {
        _parts.push_back({&limb.Body->Object(), limb.Body, limb.Collider, limb.Renderer});
        // These point into _muscles itself; if that vector grew, they would dangle.
        _musclePointers.push_back(&limb);
    }
}

void RagdollItem::Start() {
    // Kept apart from the command list as well, so that Flip can run the same command again.
    _sitAnimation = std::make_shared<SitAnimation>(_animator.Get(), *this);
    _additionalCommand.push_back(std::make_shared<StopAnimation>(_animator.Get()));
    _additionalCommand.push_back(_sitAnimation);
    _additionalCommand.push_back(std::make_shared<WalkAnimation>(_animator.Get()));

    // Limbs of one body never collide with each other, joined or not.
    for (size_t i = 0; i < _muscles.size(); ++i)
        for (size_t j = i + 1; j < _muscles.size(); ++j)
            if (_muscles[i].Collider && _muscles[j].Collider)
                ka::Physics(Context()).IgnoreCollision(*_muscles[i].Collider, *_muscles[j].Collider);

    // The full strengths, taken before a grab or death changes them. Letting go and regeneration
    // both restore from this list.
    _cachedForceRotation.clear();
    for (const Muscle& limb : _muscles) _cachedForceRotation.push_back(limb.Force);

    _pictures.clear();
    for (Muscle& limb : _muscles) {
        // A limb without a renderer still adds a null entry, so that picture i stays with limb i.
        _pictures.push_back(MakePrivatePicture(limb));
        if (!limb.Hinge) continue;
        // Copied while the hinge exists: once it breaks, TurnOffBone has only these to place the
        // stumps.
        limb.CachedAnchor = limb.Hinge->Anchor;
        limb.CachedConnectedAnchor = limb.Hinge->ConnectedAnchor;
        if (ka::RigidBody* parent = limb.Hinge->ConnectedBody.Get()) limb.ConnectedCollider = parent->GetComponent<ka::Collider>();
    }
}

// The painter is also handed the limb's CachedPixels, which the regeneration routine later works
// from.
std::shared_ptr<ka::Texture> RagdollItem::MakePrivatePicture(Muscle& limb) {
    return limb.Renderer ? WoundPainter::MakePrivatePicture(*limb.Renderer, limb.CachedPixels) : nullptr;
}

void RagdollItem::FixedUpdate() {
    BalanceStep();
    Item::FixedUpdate();
}

void RagdollItem::BalanceStep() {
    const float dt = Context().Time().FixedDeltaTime();
    for (Muscle& limb : _muscles) {
        // Copied every step, so a target set on these two limbs by other means does not last.
        if (limb.IsNamed("TopLeg")) limb.TargetRotation = TargetRotationTopleg;
        if (limb.IsNamed("TopLeg (1)")) limb.TargetRotation = TargetRotationTopleg2;
        // The hinge reference reads null once the joint is gone. IsTurnOff makes this happen once
        // per limb, so the stumps are painted a single time, and it also ends the limb's steering
        // for good.
        if (!limb.IsNamed("BodyCenter") && !limb.Hinge && !limb.IsTurnOff) {
            limb.IsTurnOff = true;
            TurnOffBone(limb.Collider.Get(), limb.ConnectedCollider.Get());
            // Calls Die directly, so losing the head kills an immortal body too. Limbs later in
            // the list are already limp in this same step.
            if (limb.IsNamed("Head")) Die();
        }
        if (!limb.IsTurnOff) Turn(limb, dt);
    }
}

// The limb closes the share Force * dt of its remaining turn this step. What it keeps of the spin
// it already had shrinks with that share too (twice: so a strong limb settles on its target
// instead of rocking about it), and a limb with no strength, a dead one, keeps all of it: it
// swings and tumbles freely instead of being held at its angle. Joints and contacts still act on
// the turn during the step.
void RagdollItem::Turn(Muscle& limb, float dt) {
    ka::RigidBody* body = limb.Body.Get();
    if (!body) return;
    const float current = body->Rotation();
    const float delta = ShortestTurn(current, limb.TargetRotation);
    // Capped at 1, where the limb reaches its target in one step and keeps none of its old spin; a
    // larger share would carry it past the target.
    const float share = std::clamp(limb.Force * dt, 0.0f, 1.0f);
    const float kept = (1 - share) * (1 - share);
    // With 90 degrees to go, a Force of 10 and a step of 0.02 s, share is 0.2: the limb is to turn
    // 18 degrees, which is 900 degrees a second, plus 0.64 of its old spin.
    body->SetAngularVelocity(delta * share / dt + kept * body->AngularVelocity());
}

// _cachedForceRotation is left alone, which is what lets a regeneration bring the strengths back.
void RagdollItem::Die() {
    _isDead = true;
    for (Muscle& limb : _muscles) limb.Force = 0;
}

// The sign tells which way the body faces and the magnitude its size: -0.8 is a mirrored body at
// 0.8 scale. The first limb speaks for all, since Flip and ScaleLimbs change them together.
float RagdollItem::FlipX() const {
    return _muscles.empty() || !_muscles[0].Body ? 1 : _muscles[0].Body->GetTransform().LocalScale().x;
}

ka::SceneObject* RagdollItem::Whereabouts() { return _centerActivateCollider ? _centerActivateCollider.Get() : &Object(); }

// A grabbed body sags because its limbs steer more weakly: a Force of 9 becomes 3. Grabbing a
// severed limb leaves the rest of the body at full strength.
void RagdollItem::StartFirstTouch(ka::Collider* collider) {
    const bool severed = std::any_of(_muscles.begin(), _muscles.end(),
                                     [&](const Muscle& m) { return m.IsTurnOff && m.Collider.Get() == collider; });
    if (severed || _isDead) return;
    for (Muscle& limb : _muscles) limb.Force /= grabWeakening;
}

void RagdollItem::EndFirstouch() {
    // Without this check, letting go of a dead body would give it its strength back and stand it
    // up.
    if (_isDead) return;
    for (size_t i = 0; i < _muscles.size() && i < _cachedForceRotation.size(); ++i) _muscles[i].Force = _cachedForceRotation[i];
}

void RagdollItem::Activate() {
    if (ClaimedGun()) {
        // The reference is taken first, as ReleaseGun clears claimedGun. UnClaim also has to come
        // before that.
        ka::SceneObject& gun = claimedGun->SceneObject();
        claimedGun->UnClaim(_musclePointers, *this);
        const glm::vec3 p = gun.GetTransform().Position();
        // Moves the weapon clear of the hand: up by 0.5, and 1 to the right for a body with
        // positive FlipX, otherwise 0.5 to the left.
        gun.GetTransform().SetPosition({p.x + (FlipX() > 0 ? 1.0f : -0.5f), p.y + 0.5f, p.z});
        ReleaseGun();
        return;
    }
    ClaimNearestGun();
}

void RagdollItem::ClaimNearestGun() {
    if (!_centerActivateCollider || !_placeClaimedGun) return;
    const glm::vec2 center = _centerActivateCollider->GetTransform().Position2D();
    for (ka::Collider* collider : ka::Physics(Context()).OverlapBox(center, pickUpBox, 0)) {
        // A held weapon carries the tag "Claimed", so a weapon in another body's hand is passed
        // over. The first object tagged "Gun" ends the search, even if it turns out to have no
        // IClaimable.
        if (!collider->Object().CompareTag("Gun")) continue;
        IClaimable* gun = collider->Object().GetComponent<IClaimable>();
        if (!gun) return;
        claimedGun = gun;
        // ClaimedGun trusts this reference and not the raw pointer, so a weapon that is not also a
        // Component would count as not held.
        _claimedGunComponent = dynamic_cast<ka::Component*>(gun);
        gun->Claim(_musclePointers, *this);
        ka::SceneObject& object = gun->SceneObject();
        ka::Transform& hold = _placeClaimedGun->GetTransform();
        object.SetParent(_placeClaimedGun.Get(), true);
        object.GetTransform().SetPosition(hold.Position());
        object.SetTag("Claimed");
        const glm::vec3 right = hold.Right();
        // The angle is read from the direction the hold's right axis points in: (0, 1) gives 90
        // degrees.
        object.GetTransform().SetAngle(glm::degrees(std::atan2(right.y, right.x)));
        return;
    }
}

// Lets the held weapon go where it is, free for any body to pick up.
void RagdollItem::ReleaseGun() {
    // Needs a weapon in hand: both callers check ClaimedGun first.
    ka::SceneObject& gun = claimedGun->SceneObject();
    gun.SetParent(nullptr, true);
    gun.SetTag("Gun");
    claimedGun = nullptr;
    _claimedGunComponent = nullptr;
}

// Only forgets the weapon. Unlike ReleaseGun it does not touch the object, so its parent and tag
// stay as they are.
void RagdollItem::DeleteClaimObject() {
    claimedGun = nullptr;
    _claimedGunComponent = nullptr;
}

void RagdollItem::Flip() {
    if (_placeClaimedGun) {
        ka::Transform& hold = _placeClaimedGun->GetTransform();
        MirrorX(hold);
        // Set outright and not negated, so the hold has the same local angle after every flip and
        // only its scale tells the sides apart.
        hold.SetLocalAngle(-90);
    }
    if (IClaimable* gun = ClaimedGun()) {
        gun->Flip();
        ka::Transform& t = gun->SceneObject().GetTransform();
        const glm::vec3 e = t.LocalEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, -e.z});
    }
    // A mirrored limb's hinge reads its limits mirrored (the engine turns them with the limb), so
    // only the scale changes here.
    for (const ItemPart& part : _parts)
        if (part.Object) MirrorX(part.Object->GetTransform());
    // Comes last because the sitting pose depends on the facing, which the mirrored limbs have
    // only now taken.
    if (_animator && (_animator->IsInState("SitRight") || _animator->IsInState("SitLeft")) && _sitAnimation)
        _sitAnimation->Execute();
}

// Pinned in place, still turned toward the targets by the balance step.
void RagdollItem::Freeze() {
    // Each call toggles. Rotation is left free both ways, since a frozen angle would stop the
    // balance step from turning the limb.
    _isFreeze = !_isFreeze;
    for (const Muscle& limb : _muscles) {
        if (!limb.Body) continue;
        limb.Body->FreezeX = _isFreeze;
        limb.Body->FreezeY = _isFreeze;
        limb.Body->FreezeRotation = false;
    }
}

// Must run before Resize or CancelResize, which use both values. At a scale of -0.8 the factor is
// -1 and the cached size 0.8; a slider at 1.2 then gives x = -1.2 and y = 1.2, so the facing
// survives.
void RagdollItem::StartResize() {
    const float x = FlipX();
    _resizeFactor = x > 0 ? 1 : -1;
    _cachedScale = std::fabs(x);
}

void RagdollItem::Resize(float slider) { ScaleLimbs(_resizeFactor * slider, slider); }

// Every limb returns to the size the first limb had when resizing began.
void RagdollItem::CancelResize() { ScaleLimbs(_resizeFactor * _cachedScale, _cachedScale); }

// Each limb about its own origin; the hinges keep their anchors in each limb's own space.
void RagdollItem::ScaleLimbs(float x, float y) {
    for (const ItemPart& part : _parts) {
        if (!part.Object) continue;
        ka::Transform& t = part.Object->GetTransform();
        t.SetLocalScale({x, y, t.LocalScale().z});
    }
}

void RagdollItem::Delete() {
    _injections.LetGo();
    if (ClaimedGun()) {
        // Done before the base class deletes the item, so that the weapon is no longer a child of
        // this body by then.
        claimedGun->UnClaim(_musclePointers, *this);
        ReleaseGun();
    }
    Item::Delete();
}

// Wear gets the outfit worn now along with the new one, and what it returns becomes the current
// type.
void RagdollItem::SetCloth(ClotheType clotheType) { _currentClothesType = Cloth::Wear(_clothes, clotheType, _currentClothesType); }

}  // namespace game
