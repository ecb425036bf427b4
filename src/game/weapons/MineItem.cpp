/*
 * Lights the charge when a collider enters the mine's trigger region or when the item is
 * activated.
 */
#include "game/weapons/MineItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

void MineItem::Declare(ka::Fields<MineItem>& f) {
    f.Field("_clickSound", &MineItem::_clickSound)
        .Check("", [](const MineItem& mine) -> std::string {
            // One trigger among the colliders found is enough, whichever object of the mine
            // carries it.
            for (ka::Collider* collider : mine.Object().GetComponentsInChildren<ka::Collider>(true))
                if (collider->IsTrigger) return "";
            return "a mine needs a trigger collider for the region that sets it off";
        });
}

void MineItem::Activate() {
    // Each collider entering the region comes through here, so without this test a second one
    // would click again and light the charge twice.
    if (IsLit()) return;
    if (_chika) _chika->SetActive(false);
    WeaponEffects::Sound(_audio.Get(), _clickSound);
    Light(Explosion(false));
}

void MineItem::OnTriggerEnter2D(ka::Collider&) { Activate(); }

}  // namespace game
