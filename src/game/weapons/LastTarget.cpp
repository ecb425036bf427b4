/*
 * Remembers the last object hit and its item, so that repeated hits on one object skip the lookup;
 * both references belong to the caller and are updated together.
 */
#include "game/weapons/LastTarget.h"

#include "engine/physics/Collider.h"
#include "game/items/Item.h"

namespace game {

Item* LastTarget::Find(ka::Ref<Item>& lastItem, ka::Ref<ka::SceneObject>& lastObject, const ka::Collider& hit) {
    // The item is tested as well as the object: an item that is gone, or an object that had none,
    // leads to a fresh lookup.
    if (lastItem && lastObject == &hit.Object()) return lastItem.Get();
    Item* item = Item::Of(hit);
    lastItem = item;
    lastObject = &hit.Object();
    return item;
}

}  // namespace game
