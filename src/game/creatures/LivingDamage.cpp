// The creature's wounds: the human's kinds of wound, painted into its one picture with its own
// sizes, and its float health, which only the death test turns into death.
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Texture.h"
#include "game/creatures/LivingItem.h"

namespace game {
namespace {
using Test = WoundRing::Test;
using Paint = WoundRing::Paint;
}  // namespace

void LivingItem::Wound(glm::vec2 point, std::span<const WoundRing> rings) {
    if (!_picture || !_spriteRenderer) return;
    const glm::vec2 centre = WoundPainter::WoundCentre(GetTransform(), *_spriteRenderer, point);
    WoundPainter::PaintWound(*_picture, centre.x, centre.y, rings, Context().Rng());
}

// Made after every change of health, dead or not: an immortal creature never dies of it.
void LivingItem::Hurt(float damage) {
    _hp -= damage;
    if (_isImmortality || _hp > 0) return;
    _isDead = true;
    StopLiving();
}

void LivingItem::GetDamageFromGun(glm::vec2 point, ka::Collider*, glm::vec2 raycastSource) {
    WoundPainter::Spray(_blood.Get(), point, raycastSource);
    if (_picture && _spriteRenderer)
        WoundPainter::BulletHole(*_picture, WoundPainter::WoundCentre(GetTransform(), *_spriteRenderer, point), Context().Rng());
    const std::array<WoundRing, 1> stain{{{16, Test::Opaque, Paint::Blood, _bloodColorStart, _blooColorEnd}}};
    Wound(point, stain);
    if (_rigidBody) _rigidBody->AddImpulseAtPosition(2.0f * WoundPainter::UnitToward(raycastSource, point), point);
    Hurt(10);
}

void LivingItem::GetDamageFromTNT(glm::vec2 positionTNT, ka::Collider* collider) {
    const glm::vec2 towards = collider ? collider->GetTransform().Position2D() : positionTNT;
    const auto hit = ka::Physics(Context()).Raycast(positionTNT, WoundPainter::UnitToward(positionTNT, towards), 15);
    const std::array<WoundRing, 2> blast{{{36, Test::Opaque, Paint::Blood, _bloodColorStart, _blooColorEnd},
                                          {9, Test::Opaque, Paint::Cut}}};
    Wound(hit ? hit->Point : glm::vec2(0), blast);
    Hurt(80);
}

void LivingItem::GetDamageFromFire(glm::vec2 point, ka::Collider*) {
    const std::array<WoundRing, 1> burn{{{25, Test::Opaque, Paint::Tint, {}, _fireColor}}};
    Wound(point, burn);
    Hurt(5);
}

// Only a hard knock bruises, and only where it struck.
void LivingItem::OnCollisionEnter2D(const ka::Collision2D& collision) {
    if (collision.PointCount > 0 && WoundPainter::KnockEnergy(collision, _rigidBody.Get()) >= _maxForceBruise)
        GetForce(collision.Points[0].Point);
}

void LivingItem::GetForce(glm::vec2 point) {
    const std::array<WoundRing, 1> bruise{{{25, Test::Opaque, Paint::Tint, {}, _bruiseColor}}};
    Wound(point, bruise);
}

}  // namespace game
