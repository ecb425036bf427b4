#include "game/items/Item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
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
    if (_rigidBody || _collider || _spriteRenderer) _parts.push_back({&Object(), _rigidBody, _collider, _spriteRenderer});
}

// Not the item's own object: a ragdoll's limbs leave its root behind.
void Item::FixedUpdate() {
    if (Object().IsDestroying()) return;
    const ka::SceneObject* where = Whereabouts();
    const glm::vec2 at = (where ? *where : Object()).GetTransform().Position2D();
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

void Item::ShowAsShadow(bool shadow) {
    for (const ItemPart& part : _parts) {
        if (part.Body) part.Body->Simulated = !shadow;
        if (part.Collider) part.Collider->SetEnabled(!shadow);
        if (part.Renderer) part.Renderer->Color.a = shadow ? shadowAlpha : 1.0f;
    }
}

void Item::Tint(ka::Color color) {
    for (const ItemPart& part : _parts)
        if (part.Renderer) part.Renderer->Color = color;
}

void Item::OnSpawnShadow() { ShowAsShadow(true); }

void Item::OnSpawn() { ShowAsShadow(false); }

// The item's object and each part are announced once, so that whatever holds on to any of them (a
// connection made to a limb, the selection) lets go.
void Item::Delete() {
    EventBus& bus = EventBus::Of(Context());
    ForEachObject([&bus](ka::SceneObject& object) { bus.OnDestroySceneObject.Invoke(object); });
    // The component goes with its object, and the parts under it, at the end of the frame.
    Object().Destroy();
}

void Item::Freeze() {
    _isFreeze = !_isFreeze;
    for (const ItemPart& part : _parts) {
        if (!part.Body) continue;
        part.Body->Kinematic = _isFreeze;
        if (!_isFreeze) continue;
        part.Body->SetVelocity({0, 0});
        part.Body->SetAngularVelocity(0);
    }
}

// The item's own object and its parts' objects change layer; anything else under them keeps its own.
void Item::Collision() {
    _isColisionOn = !_isColisionOn;
    ForEachObject([this](ka::SceneObject& object) {
        if (_isColisionOn)
            object.SetLayer(_cacheLayerMask);
        else
            object.SetLayer("NoCollision");
    });
}

void Item::ForEachObject(const std::function<void(ka::SceneObject&)>& action) {
    ka::SceneObject& own = Object();
    if (std::none_of(_parts.begin(), _parts.end(), [&own](const ItemPart& p) { return p.Object == &own; })) action(own);
    for (const ItemPart& part : _parts)
        if (part.Object) action(*part.Object);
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

void Item::OnSelect() { Tint(_selectColor); }

void Item::OnDeselect() { Tint(ka::Color::White()); }

// Each part mirrors about its own origin; a part under another mirrors back into its own facing
// inside the parent's mirror, as a bin's lid does.
void Item::Flip() {
    ForEachObject([](ka::SceneObject& object) {
        ka::Transform& t = object.GetTransform();
        const glm::vec3 s = t.LocalScale();
        t.SetLocalScale({-s.x, s.y, s.z});
    });
}

}  // namespace game
