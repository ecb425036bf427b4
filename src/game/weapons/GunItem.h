#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/time/Routine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/IClaimable.h"
#include "game/items/ILiftable.h"
#include "game/items/Item.h"
#include "game/weapons/WeaponHold.h"

namespace game {

// A firearm of instant bullets: one shot when activated, automatic fire while it is held with a
// second finger down. Each shot is a ray from the muzzle (the trail's object) with a short trail
// to the point hit, a muzzle flash, and a damage call on the item hit. A ragdoll can hold it.
class GunItem : public Item, public IClaimable {
public:
    bool IsActive() const override { return _isActive; }
    bool IsRotationActive() const override { return _isRotationActive; }
    float FlipX() const override;
    void Activate() override;
    void StartDoubleTouch(glm::vec3 position) override;
    void EndDoubleTouch() override;
    void EndFirstouch() override;
    void Delete() override;
    void Freeze() override;
    void Flip() override;

    ka::SceneObject& SceneObject() const override { return Object(); }
    void Claim(const std::vector<Muscle*>& muscles, ILiftable& liftable) override;
    void UnClaim(const std::vector<Muscle*>& muscles, ILiftable& liftable) override;

    bool IsClaim() const { return _isClaim; }
    bool IsFiring() const { return static_cast<bool>(_fireRoutine); }

    static void Declare(ka::Fields<GunItem>& f);

protected:
    void Awake() override;

private:
    // One bullet along the given unit axis, mirrored with the gun.
    void Shot(glm::vec3 rightAxis);
    // The item a bullet struck through `collider`, from the cache while the same object is hit.
    Item* TargetOf(ka::Collider& collider);
    void ClearTrail();
    void StopFire();
    ka::Routine ClearTrailAfter(float seconds);
    ka::Routine Shoot();

    bool _isActive = true;
    bool _isRotationActive = true;
    ka::Ref<ka::LineRenderer> _bulletTrail;
    float _timingClearBulletTrail = 0.05f;
    float _rateOfFire = 0.1f;
    ka::Ref<ka::ParticleSystem> _flash;
    ka::RoutineHandle _fireRoutine;
    ka::Ref<Item> _lastShootItem;
    ka::Ref<ka::SceneObject> _lastShootGO;
    bool _isClaim = false;
    HolderRef _ragdollLift;
    ka::Ref<ka::AudioSource> _audio;
    std::string _shotSound;
    std::string _hitSound;
};

}  // namespace game
