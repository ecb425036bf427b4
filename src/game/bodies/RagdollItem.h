#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/bodies/Cloth.h"
#include "game/bodies/DamageProfile.h"
#include "game/bodies/Muscle.h"
#include "game/bodies/PoseCommands.h"
#include "game/bodies/WoundPainter.h"
#include "game/items/IClaimable.h"
#include "game/items/ILiftable.h"
#include "game/items/Item.h"
#include "game/syringes/Injections.h"
#include "game/syringes/PixelRoutines.h"

namespace game {

// The human ragdoll: a dozen limbs, each a body of its own hinged to its parent limb, kept on its
// feet by one rule alone: every physics step each attached limb is turned part of the way toward
// its target angle. The two upper legs take their targets from the animation states, which is how
// the pose commands make the body sit and walk.
class RagdollItem : public Item, public ILiftable {
public:
    RagdollItem() = default;

    // Driven by the animation states; copied into "TopLeg" and "TopLeg (1)" every step.
    float TargetRotationTopleg = 0;
    float TargetRotationTopleg2 = 0;

    float FlipX() const override;
    bool IsActive() const override { return _isActive; }
    bool IsRotationActive() const override { return _isRotationActive; }
    ka::SceneObject* CameraFollow() override { return Whereabouts(); }
    // The limb that carries the body ("Torso"), wherever the camera is told to look.
    ka::SceneObject* Whereabouts() override;

    // Picks up the nearest free weapon, or drops the one held.
    void Activate() override;
    void StartFirstTouch(ka::Collider* collider) override;
    void EndFirstouch() override;
    void Delete() override;
    void Freeze() override;
    void StartResize() override;
    void Resize(float slider) override;
    void CancelResize() override;
    void Flip() override;

    void DeleteClaimObject() override;

    // Wounds and health (RagdollDamage.cpp): a limb is named by its collider; one of no limb
    // changes nothing (a bullet still sprays blood).
    void GetDamageFromGun(glm::vec2 point, ka::Collider* collider, glm::vec2 raycastSource) override;
    void GetDamageFromTNT(glm::vec2 positionTNT, ka::Collider* collider) override;
    void GetDamageFromFire(glm::vec2 point, ka::Collider* collider) override;
    // A bruise where a hard knock struck the limb (from its RagdollBone).
    void GetForce(ka::Collider* collider, glm::vec2 point);
    int Hp() const { return _hp; }
    void SetImmortality(bool immortal) { _isImmortality = immortal; }
    // The limb's own picture, which wounds are painted into; null before the body starts.
    ka::Texture* PictureOf(const Muscle& limb);

    // The five substances (RagdollInjections.cpp), called by a syringe once it has emptied into a
    // limb. Regeneration, acid and zombie run a routine on every limb's picture.
    void InjectDeadSyringe(SyringeItem& syrininge);
    void InjectRegenerationSyringe(SyringeItem& syrininge);
    void InjectImmortalitySyringe(SyringeItem& syrininge);
    void InjectAcidSyringe(SyringeItem& syrininge);
    void InjectZombieSyringe(SyringeItem& syrininge);
    bool IsImmortal() const { return _isImmortality; }
    const Injections& GetInjections() const { return _injections; }

    void SetCloth(ClotheType clotheType);
    ClotheType CurrentClothesType() const { return _currentClothesType; }

    const std::vector<Muscle>& Muscles() const { return _muscles; }
    std::vector<Muscle>& Muscles() { return _muscles; }
    // The held weapon, while it still exists.
    IClaimable* ClaimedGun() const { return _claimedGunComponent ? claimedGun : nullptr; }
    bool IsDead() const { return _isDead; }
    // Every limb goes limp for good (until a regeneration brings the strengths back).
    void Die();
    // What runs every physics step, also while dead: the leg targets taken from the animation,
    // lost limbs noticed, and every attached limb turned toward its target.
    void BalanceStep();

    static void Declare(ka::Fields<RagdollItem>& f);

protected:
    // A kind of ragdoll that is wounded by other values (the robot) than the human's.
    explicit RagdollItem(const DamageProfile& damage) : _damage(&damage) {}

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void ClearInjectRoutines();
    std::string CheckLimbs() const;
    void Turn(Muscle& limb, float dt);
    // A limb has come off: the wound painter marks the two stumps.
    void TurnOffBone(ka::Collider* colliderMain, ka::Collider* colliderConnected);
    std::shared_ptr<ka::Texture> MakePrivatePicture(Muscle& limb);
    Muscle* LimbOf(const ka::Collider* collider);
    glm::vec2 WoundCentre(Muscle& limb, glm::vec2 point);
    void Wound(Muscle& limb, glm::vec2 centre, std::span<const WoundRing> rings);
    // Bullets and flames kill once health is gone, unless the body is immortal.
    void DieUnlessSpared();
    void ClaimNearestGun();
    void ReleaseGun();
    void ScaleLimbs(float x, float y);

    const DamageProfile* _damage = &humanDamage;
    ka::Ref<ka::Animator> _animator;
    std::vector<Muscle> _muscles;
    std::vector<Muscle*> _musclePointers;  // the same limbs, as the weapons' contract takes them
    bool _isActive = true;
    bool _isRotationActive = false;
    std::vector<Cloth> _clothes;
    ka::Ref<ka::SceneObject> _centerActivateCollider;
    ka::Ref<ka::SceneObject> _placeClaimedGun;
    IClaimable* claimedGun = nullptr;
    ka::Ref<ka::Component> _claimedGunComponent;  // says whether claimedGun still exists
    ClotheType _currentClothesType = ClotheType::None;
    std::vector<float> _cachedForceRotation;
    bool _isDead = false;
    std::shared_ptr<SitAnimation> _sitAnimation;
    std::vector<std::shared_ptr<ka::Texture>> _pictures;  // each limb's own, in limb order
    ka::Ref<ka::ParticleSystem> _blood;
    ka::Color _bloodColorStart{0.62f, 0.04f, 0.04f, 1};
    ka::Color _blooColorEnd{0.36f, 0.01f, 0.02f, 1};
    ka::Color _bruiseColor{0.42f, 0.25f, 0.45f, 1};
    ka::Color _fireColor{0.12f, 0.08f, 0.06f, 1};
    float _radiusBlood = 2;
    int _hp = 100;
    bool _isImmortality = false;
    ka::Color _colorZombie{0.45f, 0.62f, 0.32f, 1};
    float _colorTreshhold = 168.0f / 255.0f;
    float _radiusZombieBlood = 5;
    float _radiusZombieClear = 3;
    static constexpr float _injectDelay = 0.05f;
    Injections _injections;
};

}  // namespace game
