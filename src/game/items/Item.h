#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/ICommand.h"

namespace ka {
class Collider;
class RigidBody;
}  // namespace ka

namespace game {

// One piece of an item that the item operations treat alike: a bin's lid, a ragdoll's limb.
struct ItemPart {
    ka::Ref<ka::SceneObject> Object;
    ka::Ref<ka::RigidBody> Body;
    ka::Ref<ka::Collider> Collider;
    ka::Ref<ka::SpriteRenderer> Renderer;
};

// Every object the player can drag out of the inventory. Controllers, menus and weapons speak to
// items only through this base, whose defaults suit a plain rigid object.
class Item : public ka::Component {
public:
    // Far past any map: an item flung out there is lost to the player, so it is deleted (and
    // announced, like any deletion) instead of being simulated for ever.
    static constexpr float WorldLimitX = 200, WorldLimitBelow = -100, WorldLimitAbove = 400;

    float DefaultScale() const { return _cachedScale; }
    virtual float FlipX() const;
    virtual bool IsActive() const = 0;
    virtual bool IsRotationActive() const = 0;
    virtual ka::SceneObject* CameraFollow();
    // Where the item is, as the map's limits see it: what the camera follows, unless the body
    // travels without that (a robot's limbs leave the object the camera follows behind).
    virtual ka::SceneObject* Whereabouts() { return CameraFollow(); }
    bool IsCollision() const { return !_isColisionOn; }
    bool IsFreeze() const { return _isFreeze; }
    const std::vector<std::shared_ptr<ICommand>>& AdditionalCommand() const { return _additionalCommand; }

    virtual void Activate() = 0;
    virtual void StartFirstTouch(ka::Collider* collider);
    virtual void EndFirstouch();
    virtual void StartDoubleTouch(glm::vec3 position);
    virtual void EndDoubleTouch();
    virtual void GetDamageFromGun(glm::vec2 point, ka::Collider* collider, glm::vec2 raycastSource);
    virtual void GetDamageFromTNT(glm::vec2 positionTNT, ka::Collider* collider);
    virtual void GetDamageFromFire(glm::vec2 point, ka::Collider* collider);
    virtual void OnSpawnShadow();
    virtual void OnSpawn();
    virtual void Delete();
    virtual void Freeze();
    virtual void Collision();
    virtual void StartResize();
    virtual void Resize(float slider);
    virtual void CancelResize();
    virtual void OnSelect();
    virtual void OnDeselect();
    virtual void Flip();

    // The item that owns a collider: on its object or the nearest ancestor.
    static Item* Of(const ka::Collider& collider);

    static void Declare(ka::Fields<Item>& f);

protected:
    void Awake() override;
    void FixedUpdate() override;

    // The pieces the spawn shadow, selection tint, collision toggle, freeze, flip and delete act
    // on, in order. Awake makes the item's own object the first when it has a body, collider or
    // sprite; kinds made of several bodies add theirs (or start the list afresh).
    std::vector<ItemPart> _parts;
    // The item's own object first (unless it is a part), then each part's object.
    void ForEachObject(const std::function<void(ka::SceneObject&)>& action);
    void ShowAsShadow(bool shadow);
    void Tint(ka::Color color);

    ka::Color _selectColor{0, 1, 0, 1};
    ka::Ref<ka::RigidBody> _rigidBody;
    ka::Ref<ka::Collider> _collider;
    ka::Ref<ka::SpriteRenderer> _spriteRenderer;
    bool _isColisionOn = true;
    int _cacheLayerMask = 0;
    bool _isFreeze = false;
    std::vector<std::shared_ptr<ICommand>> _additionalCommand;
    float _cachedScale = 0;
    int _resizeFactor = 1;
};

}  // namespace game
