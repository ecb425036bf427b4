#pragma once
#include "game/items/IClaimable.h"
#include "game/items/ILiftable.h"
#include "game/items/Item.h"
#include "game/weapons/WeaponHold.h"

namespace game {

// A hand-held weapon that does not fire (a bat): it is only carried. A ragdoll picks it up by its
// tag "Gun" and holds it in its hand; while held it ignores freezing and tells its holder when it
// is deleted.
class GunArmsItem : public Item, public IClaimable {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}
    void Delete() override;
    void Freeze() override;
    void Flip() override { Item::Flip(); }

    ka::SceneObject& SceneObject() const override { return Object(); }
    void Claim(const std::vector<Muscle*>& muscles, ILiftable& liftable) override;
    void UnClaim(const std::vector<Muscle*>& muscles, ILiftable& liftable) override;
    bool IsClaim() const { return _isClaim; }

    static void Declare(ka::Fields<GunArmsItem>& f);

private:
    bool _isClaim = false;
    HolderRef _liftable;
};

}  // namespace game
