#include "game/items/RubbishItem.h"

#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "game/core/EventBus.h"

namespace game {

void RubbishItem::Declare(ka::Fields<RubbishItem>& f) {
    f.Field("_lidGo", &RubbishItem::_lidGo)
        .Field("_lidRenderer", &RubbishItem::_lidRenderer)
        .Field("_lidRigidBody", &RubbishItem::_lidRigidBody)
        .Field("_lidCollider", &RubbishItem::_lidCollider);
}

void RubbishItem::OnSpawnShadow() {
    ShowAsShadow(_rigidBody.Get(), _collider.Get(), _spriteRenderer.Get(), true);
    ShowAsShadow(_lidRigidBody.Get(), _lidCollider.Get(), _lidRenderer.Get(), true);
}

void RubbishItem::OnSpawn() {
    ShowAsShadow(_rigidBody.Get(), _collider.Get(), _spriteRenderer.Get(), false);
    ShowAsShadow(_lidRigidBody.Get(), _lidCollider.Get(), _lidRenderer.Get(), false);
}

void RubbishItem::OnSelect() {
    if (_spriteRenderer) _spriteRenderer->Color = _selectColor;
    if (_lidRenderer) _lidRenderer->Color = _selectColor;
}

void RubbishItem::OnDeselect() {
    if (_spriteRenderer) _spriteRenderer->Color = ka::Color::White();
    if (_lidRenderer) _lidRenderer->Color = ka::Color::White();
}

void RubbishItem::Flip() {
    Item::Flip();
    if (!_lidGo) return;
    ka::Transform& t = _lidGo->GetTransform();
    const glm::vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, s.y, s.z});
    // The lid's own mirror undoes the bin's, so the lid's end of the hinge is mirrored by hand to
    // meet the bin's end, which the bin's mirror has carried to the other edge.
    if (auto* hinge = GetComponent<ka::Joint>()) {
        hinge->ConnectedAnchor.x = -hinge->ConnectedAnchor.x;
        hinge->Rebuild();
    }
}

void RubbishItem::Collision() {
    _isColisionOn = !_isColisionOn;
    for (ka::SceneObject* part : {&Object(), _lidGo.Get()}) {
        if (!part) continue;
        if (_isColisionOn)
            part->SetLayer(_cacheLayerMask);
        else
            part->SetLayer("NoCollision");
    }
}

void RubbishItem::Delete() {
    ka::SceneObject& object = Object();
    EventBus::OnDestroySceneObject.Invoke(object);
    if (_lidGo) EventBus::OnDestroySceneObject.Invoke(*_lidGo);
    // The lid is under the bin and goes with it at the end of the frame.
    object.Destroy();
}

KA_COMPONENT(RubbishItem, Item);

}  // namespace game
