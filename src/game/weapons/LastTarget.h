#pragma once
#include "engine/core/scene/Lifetime.h"

namespace ka {
class Collider;
class SceneObject;
}  // namespace ka

namespace game {

class Item;

// Automatic fire and a flame strike the same limb again and again: the lookup up the tree is done
// only when another object is hit or the item found before is gone. The weapon keeps the two
// references; this is the rule they follow.
class LastTarget {
public:
    static Item* Find(ka::Ref<Item>& lastItem, ka::Ref<ka::SceneObject>& lastObject, const ka::Collider& hit);
};

}  // namespace game
