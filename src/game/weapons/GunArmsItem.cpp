/*
 * Keeps the claim flag and the holder reference in step as the item is taken and dropped, since
 * freezing and deletion depend on them.
 */
#include "game/weapons/GunArmsItem.h"
#include "engine/core/reflection/Register.h"


namespace game {

void GunArmsItem::Declare(ka::Fields<GunArmsItem>& f) { f.State("_isClaim", &GunArmsItem::_isClaim); }

void GunArmsItem::Claim(const std::vector<Muscle*>& muscles, ILiftable& liftable) {
    _liftable = HolderRef(liftable);
    _isClaim = true;
    WeaponHold::Hold(_rigidBody.Get(), _collider.Get(), muscles, true);
}

void GunArmsItem::UnClaim(const std::vector<Muscle*>& muscles, ILiftable&) {
    _liftable = {};
    _isClaim = false;
    WeaponHold::Hold(_rigidBody.Get(), _collider.Get(), muscles, false);
}

void GunArmsItem::Freeze() {
    if (!_isClaim) Item::Freeze();
}

void GunArmsItem::Delete() {
    // The holder is told before the item is deleted, and only if the reference still leads to one.
    if (ILiftable* holder = _isClaim ? _liftable.Get() : nullptr) holder->DeleteClaimObject();
    Item::Delete();
}

}  // namespace game
