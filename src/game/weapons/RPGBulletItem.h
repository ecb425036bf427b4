#pragma once
#include "engine/physics/CollisionListener.h"
#include "game/weapons/TNTItem.h"

namespace game {

// A rocket: it pushes itself along its right axis and blasts, with the explosives' own blast, at
// the first thing it touches. Nothing else lights it, neither bullets nor other blasts.
class RPGBulletItem : public TNTItem, public ka::CollisionListener {
public:
    bool IsActive() const override { return false; }
    void Activate() override {}
    void GetDamageFromGun(glm::vec2, ka::Collider*, glm::vec2) override {}
    void GetDamageFromTNT(glm::vec2, ka::Collider*) override {}
    void OnCollisionEnter2D(const ka::Collision2D& collision) override;

    static void Declare(ka::Fields<RPGBulletItem>& f);

protected:
    void FixedUpdate() override;

private:
    ka::Routine Explosion();

    int _force = 0;
    ka::Ref<ka::ParticleSystem> _trail;
};

}  // namespace game
