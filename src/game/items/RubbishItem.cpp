#include "game/items/RubbishItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

namespace game {

void RubbishItem::Declare(ka::Fields<RubbishItem>& f) {
    f.Field("_lidGo", &RubbishItem::_lidGo)
        .Field("_lidRenderer", &RubbishItem::_lidRenderer)
        .Field("_lidRigidBody", &RubbishItem::_lidRigidBody)
        .Field("_lidCollider", &RubbishItem::_lidCollider);
}

void RubbishItem::Awake() {
    Item::Awake();
    if (_lidGo) _parts.push_back({_lidGo, _lidRigidBody, _lidCollider, _lidRenderer});
}

void RubbishItem::Flip() {
    Item::Flip();
    // The lid's own mirror undoes the bin's, so the lid's end of the hinge is mirrored by hand to
    // meet the bin's end, which the bin's mirror has carried to the other edge.
    if (auto* hinge = GetComponent<ka::Joint>(); hinge && _lidGo) {
        hinge->ConnectedAnchor.x = -hinge->ConnectedAnchor.x;
        hinge->Rebuild();
    }
}

}  // namespace game
