#pragma once
#include <memory>
#include <string>
#include <span>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/time/Routine.h"
#include "engine/physics/CollisionListener.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/bodies/Cloth.h"
#include "game/bodies/WoundPainter.h"
#include "game/items/Item.h"
#include "game/syringes/Injections.h"

namespace game {

// An animal: one body, one picture. While alive and free it hops about at random and rights
// itself when it lands on its back; it bleeds, bruises and burns like a human (into its own copy
// of its picture), dies when its health runs out, and answers the five syringes.
//
//   {"type": "LivingItem", "_timePerJumpMin": 1, "_timePerJumpMax": 3, "_forceJumpMin": 2,
//    "_forceJumpMax": 4, "_maxForceBruise": 6, "_blood": "Blood", "_colorZombie": [0.4, 0.6, 0.3, 1]}
class LivingItem : public Item, public ka::CollisionListener {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}
    void StartFirstTouch(ka::Collider* collider) override;
    void EndFirstouch() override;
    void Delete() override;

    // Wounds and health (LivingDamage.cpp).
    void GetDamageFromGun(glm::vec2 point, ka::Collider* collider, glm::vec2 raycastSource) override;
    void GetDamageFromTNT(glm::vec2 positionTNT, ka::Collider* collider) override;
    void GetDamageFromFire(glm::vec2 point, ka::Collider* collider) override;

    // The five substances (LivingInjections.cpp).
    void InjectDeadSyringe(SyringeItem& syrininge);
    void InjectRegenerationSyringe(SyringeItem& syrininge);
    void InjectImmortalitySyringe(SyringeItem& syrininge);
    void InjectAcidSyringe(SyringeItem& syrininge);
    void InjectZombieSyringe(SyringeItem& syrininge);

    void SetCloth(ClotheType clotheType);
    ClotheType CurrentClothesType() const { return _currentClothesType; }

    float Hp() const { return _hp; }
    bool IsDead() const { return _isDead; }
    bool IsImmortal() const { return _isImmortality; }
    bool IsHopping() const;
    // The creature's own picture, which wounds are painted into; null before it starts.
    ka::Texture* Picture() const { return _picture.get(); }
    const std::vector<ka::Color>& CachedPixels() const { return _cachedPixels; }
    const Injections& GetInjections() const { return _injections; }

    static void Declare(ka::Fields<LivingItem>& f);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const ka::Collision2D& collision) override;

private:
    ka::Routine Living();
    void StartLiving();
    void StopLiving();
    // One hop: which way, how hard, and a twist when lying on its back.
    void Hop();
    void GetForce(glm::vec2 point);
    void ClearInjectRoutines();
    void Wound(glm::vec2 point, std::span<const WoundRing> rings);
    void Hurt(float damage);

    float _timePerJumpMin = 1;
    float _timePerJumpMax = 3;
    float _forceJumpMin = 1;
    float _forceJumpMax = 2;
    std::vector<Cloth> _clothes;
    ka::Color _colorZombie{0.45f, 0.62f, 0.32f, 1};
    ka::Color _bloodColorStart{0.62f, 0.04f, 0.04f, 1};
    ka::Color _blooColorEnd{0.36f, 0.01f, 0.02f, 1};
    ka::Color _bruiseColor{0.42f, 0.25f, 0.45f, 1};
    ka::Color _fireColor{0.12f, 0.08f, 0.06f, 1};
    float _maxForceBruise = 6;
    ka::Ref<ka::ParticleSystem> _blood;
    std::string _hopSound;  // each push off the ground, or off the air
    ka::Ref<ka::AudioSource> _audio;
    std::vector<ka::Color> _cachedPixels;
    ClotheType _currentClothesType = ClotheType::None;
    ka::RoutineHandle _livingRountine;
    float _hp = 100;
    bool _isDead = false;
    float _radiusZombieBlood = 12;
    float _radiusZombieClear = 10;
    static constexpr float _injectDelay = 0.01f;
    Injections _injections;
    bool _isImmortality = false;
    std::shared_ptr<ka::Texture> _picture;
};

}  // namespace game
