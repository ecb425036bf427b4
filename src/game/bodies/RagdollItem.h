#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"
#include "game/bodies/Cloth.h"
#include "game/bodies/Muscle.h"
#include "game/bodies/PoseCommands.h"
#include "game/items/IClaimable.h"
#include "game/items/ILiftable.h"
#include "game/items/Item.h"

namespace game {

// The human ragdoll: a dozen limbs, each a body of its own hinged to its parent limb, kept on its
// feet by one rule alone: every physics step each attached limb is turned part of the way toward
// its target angle. The two upper legs take their targets from the animation states, which is how
// the pose commands make the body sit and walk.
class RagdollItem : public Item, public ILiftable {
public:
    // Driven by the animation states; copied into "TopLeg" and "TopLeg (1)" every step.
    float TargetRotationTopleg = 0;
    float TargetRotationTopleg2 = 0;

    float FlipX() const override;
    bool IsActive() const override { return _isActive; }
    bool IsRotationActive() const override { return _isRotationActive; }
    ka::SceneObject* CameraFollow() override;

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
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    std::string CheckLimbs() const;
    void Turn(Muscle& limb, float dt);
    // A limb has come off: the wound painter marks the two stumps.
    void TurnOffBone(ka::Collider* colliderMain, ka::Collider* colliderConnected);
    void MakePrivatePicture(Muscle& limb);
    void ClaimNearestGun();
    void ReleaseGun();
    void ScaleLimbs(float x, float y);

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
};

}  // namespace game
