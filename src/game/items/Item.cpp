#include "game/items/Item.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/core/EventBus.h"

namespace game {
namespace {
constexpr float shadowAlpha = 125.0f / 255.0f;
}

void Item::Declare(ka::Fields<Item>& f) {
    f.Field("_selectColor", &Item::_selectColor)
        .State("_isColisionOn", &Item::_isColisionOn)
        .State("_cacheLayerMask", &Item::_cacheLayerMask)
        .State("_isFreeze", &Item::_isFreeze)
        .State("_cachedScale", &Item::_cachedScale)
        .State("_resizeFactor", &Item::_resizeFactor)
        .Method("Activate", &Item::Activate)
        .Method("Delete", &Item::Delete)
        .Method("Freeze", &Item::Freeze)
        .Method("Collision", &Item::Collision)
        .Method("Flip", &Item::Flip);
}

void Item::Awake() {
    _rigidBody = GetComponent<ka::RigidBody>();
    _collider = GetComponent<ka::Collider>();
    _spriteRenderer = GetComponent<ka::SpriteRenderer>();
    _cacheLayerMask = Object().Layer();
}

void Item::FixedUpdate() {
    if (Object().IsDestroying()) return;
    const glm::vec2 at = GetTransform().Position2D();
    if (std::abs(at.x) > WorldLimitX || at.y < WorldLimitBelow || at.y > WorldLimitAbove) Delete();
}

Item* Item::Of(const ka::Collider& collider) { return collider.Object().GetComponentInParent<Item>(); }

float Item::FlipX() const { return Object().GetTransform().LocalScale().x; }

ka::SceneObject* Item::CameraFollow() { return &Object(); }

void Item::StartFirstTouch(ka::Collider*) {}
void Item::EndFirstouch() {}
void Item::StartDoubleTouch(glm::vec3) {}
void Item::EndDoubleTouch() {}
void Item::GetDamageFromGun(glm::vec2, ka::Collider*, glm::vec2) {}
void Item::GetDamageFromTNT(glm::vec2, ka::Collider*) {}
void Item::GetDamageFromFire(glm::vec2, ka::Collider*) {}

void Item::ShowAsShadow(ka::RigidBody* body, ka::Collider* collider, ka::SpriteRenderer* sprite, bool shadow) {
    if (body) body->Simulated = !shadow;
    if (collider) collider->SetEnabled(!shadow);
    if (sprite) sprite->Color.a = shadow ? shadowAlpha : 1.0f;
}

void Item::OnSpawnShadow() { ShowAsShadow(_rigidBody.Get(), _collider.Get(), _spriteRenderer.Get(), true); }

void Item::OnSpawn() { ShowAsShadow(_rigidBody.Get(), _collider.Get(), _spriteRenderer.Get(), false); }

void Item::Delete() {
    ka::SceneObject& object = Object();
    EventBus::OnDestroySceneObject.Invoke(object);
    // The component goes with its object at the end of the frame.
    object.Destroy();
}

void Item::Freeze() {
    if (_isFreeze) {
        _isFreeze = false;
        if (_rigidBody) _rigidBody->Kinematic = false;
    } else {
        if (_rigidBody) {
            _rigidBody->Kinematic = true;
            _rigidBody->SetVelocity({0, 0});
            _rigidBody->SetAngularVelocity(0);
        }
        _isFreeze = true;
    }
}

void Item::Collision() {
    if (_isColisionOn) {
        _isColisionOn = false;
        Object().SetLayer("NoCollision");
    } else {
        _isColisionOn = true;
        Object().SetLayer(_cacheLayerMask);
    }
}

void Item::StartResize() {
    const float x = Object().GetTransform().LocalScale().x;
    _resizeFactor = x > 0 ? 1 : -1;
    _cachedScale = std::fabs(x);
}

// The depth scale is kept rather than zeroed: a flat matrix could not be inverted, and points
// could no longer be taken into the item's own space.
void Item::Resize(float slider) {
    ka::Transform& t = Object().GetTransform();
    t.SetLocalScale({_resizeFactor * slider, slider, t.LocalScale().z});
}

void Item::CancelResize() {
    ka::Transform& t = Object().GetTransform();
    t.SetLocalScale({_cachedScale * _resizeFactor, _cachedScale, t.LocalScale().z});
}

void Item::OnSelect() {
    if (_spriteRenderer) _spriteRenderer->Color = _selectColor;
}

void Item::OnDeselect() {
    if (_spriteRenderer) _spriteRenderer->Color = ka::Color::White();
}

void Item::Flip() {
    ka::Transform& t = Object().GetTransform();
    const glm::vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, s.y, s.z});
}

KA_COMPONENT(Item, ka::Component);

}  // namespace game
