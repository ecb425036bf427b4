// The ragdoll's wounds: bullets, blasts, flames, bruises and stumps, painted into each limb's own
// picture by the shared wound painter, and the health and death that go with them.
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/bodies/RagdollItem.h"
#include "game/bodies/WoundPainter.h"
#include "game/weapons/WeaponEffects.h"

namespace game {
namespace {

using Test = WoundRing::Test;
using Paint = WoundRing::Paint;

}  // namespace

// Matches by address. A null collider finds nothing, even when a limb's own collider is null too.
Muscle* RagdollItem::LimbOf(const ka::Collider* collider) {
    for (Muscle& limb : _muscles)
        if (collider && limb.Collider.Get() == collider) return &limb;
    return nullptr;
}

ka::Texture* RagdollItem::PictureOf(const Muscle& limb) {
    // The index comes from the address, so the limb must be an element of _muscles and not a copy.
    // _pictures is empty until Start fills it, hence the bounds check.
    const size_t i = static_cast<size_t>(&limb - _muscles.data());
    return i < _pictures.size() ? _pictures[i].get() : nullptr;
}

void RagdollItem::Wound(Muscle& limb, glm::vec2 centre, std::span<const WoundRing> rings) {
    if (ka::Texture* picture = PictureOf(limb)) WoundPainter::PaintWound(*picture, centre.x, centre.y, rings, Context().Rng());
}

glm::vec2 RagdollItem::WoundCentre(Muscle& limb, glm::vec2 point) {
    return WoundPainter::WoundCentre(limb.Body->GetTransform(), *limb.Renderer, point);
}

void RagdollItem::DieUnlessSpared() {
    // Health of exactly 0 kills. It keeps falling while the body is immortal, so once immortality
    // is switched off the next small hit can be the last.
    if (!_isDead && !_isImmortality && _hp <= 0) Die();
}

void RagdollItem::GetDamageFromGun(glm::vec2 point, ka::Collider* collider, glm::vec2 raycastSource) {
    WoundPainter::Spray(_blood.Get(), point, raycastSource);
    Muscle* limb = LimbOf(collider);
    if (!limb) return;
    const glm::vec2 centre = WoundCentre(*limb, point);
    // One bullet in three leaves a hole under its stain: a few pixels in flesh, one in metal.
    if (ka::Texture* picture = PictureOf(*limb)) WoundPainter::BulletHole(*picture, centre, Context().Rng(), _damage->wideHoles);
    // A ring's size is given as a squared radius: the default _radiusBlood of 2 gives 4.
    const std::array<WoundRing, 1> stain{{{_radiusBlood * _radiusBlood, _damage->ringTest, Paint::Blood, _bloodColorStart, _blooColorEnd}}};
    Wound(*limb, centre, stain);
    _hp -= limb->IsNamed("Head") ? _damage->headBulletCost : _damage->bulletCost;
    // The push acts at the point struck, not at the limb's centre of mass, so an off-centre shot
    // also spins the limb.
    if (limb->Body) limb->Body->AddImpulseAtPosition(5.0f * WoundPainter::UnitToward(raycastSource, point), point);
    DieUnlessSpared();
}

// A blast always kills, whatever the health and even when immortal.
void RagdollItem::GetDamageFromTNT(glm::vec2 positionTNT, ka::Collider* collider) {
    Muscle* limb = LimbOf(collider);
    if (!limb) return;
    // The ray runs from the blast toward the limb, so the wound is centred on a point that was
    // struck and not on the middle of the limb.
    const glm::vec2 dir = WoundPainter::UnitToward(positionTNT, collider->GetTransform().Position2D());
    const auto hit = ka::Physics(Context()).Raycast(positionTNT, dir, 15);
    const std::array<WoundRing, 2> blast{{{_damage->blastBlood, _damage->ringTest, Paint::Blood, _bloodColorStart, _blooColorEnd},
                                          {_damage->blastCut, _damage->ringTest, Paint::Cut}}};
    Wound(*limb, WoundCentre(*limb, hit ? hit->Point : glm::vec2(0)), blast);
    // Health is not touched, so Hp() can still read 100 on a body killed by a blast.
    Die();
}

void RagdollItem::GetDamageFromFire(glm::vec2 point, ka::Collider* collider) {
    Muscle* limb = LimbOf(collider);
    if (!limb) return;
    const std::array<WoundRing, 1> burn{{{9, _damage->ringTest, Paint::Tint, {}, _fireColor}}};
    Wound(*limb, WoundCentre(*limb, point), burn);
    _hp -= _damage->burnCost;
    DieUnlessSpared();
}

// A knock only marks the picture: it costs no health and so cannot kill.
void RagdollItem::GetForce(ka::Collider* collider, glm::vec2 point) {
    Muscle* limb = LimbOf(collider);
    if (!limb) return;
    const std::array<WoundRing, 1> bruise{{{4, _damage->ringTest, Paint::Tint, {}, _bruiseColor}}};
    Wound(*limb, WoundCentre(*limb, point), bruise);
}

// The anchors are already in each limb's own space: no transform is taken.
void RagdollItem::TurnOffBone(ka::Collider* colliderMain, ka::Collider* colliderConnected) {
    // The hinge is already gone when this runs, so the parent is found through the collider that
    // Start cached in ConnectedCollider.
    Muscle* lost = LimbOf(colliderMain);
    Muscle* parent = LimbOf(colliderConnected);
    if (!lost || !parent) return;
    const std::array<WoundRing, 2> stump{{{16, Test::NotBlank, Paint::Blood, _bloodColorStart, _blooColorEnd},
                                          {9, Test::NotBlank, Paint::Cut}}};
    // Turns an anchor in the limb's space into picture pixels. With bounds starting at x = -0.5, 1
    // wide, and a picture 100 pixels wide, an anchor at 0.25 lands on pixel 75. The same
    // pixels-per-unit scale, taken from the width, serves both axes.
    auto centreOf = [this](Muscle& limb, glm::vec2 anchor) {
        const ka::Rect bounds = limb.Renderer->LocalBounds();
        const ka::Texture* picture = PictureOf(limb);
        const float width = picture ? static_cast<float>(picture->Width()) : 0;
        return bounds.width <= 0 ? glm::vec2(0)
                                 : glm::vec2((anchor.x - bounds.x) / bounds.width * width, (anchor.y - bounds.y) / bounds.width * width);
    };
    Wound(*lost, centreOf(*lost, lost->CachedAnchor), stump);
    // Both anchors were cached on the lost limb, but the connected one lies in the parent's space,
    // so it is measured against the parent's sprite and picture.
    Wound(*parent, centreOf(*parent, lost->CachedConnectedAnchor), stump);
}

}  // namespace game
