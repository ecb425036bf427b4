#pragma once
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"
#include "game/items/Item.h"

namespace game {

// A bin whose lid is a body of its own, hinged on the bin: the lid is the bin's second part, so
// every item operation treats the bin first, then the lid, and the two always act as one item.
class RubbishItem : public Item {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}
    void Flip() override;

    static void Declare(ka::Fields<RubbishItem>& f);

protected:
    void Awake() override;

private:
    ka::Ref<ka::SceneObject> _lidGo;
    ka::Ref<ka::SpriteRenderer> _lidRenderer;
    ka::Ref<ka::RigidBody> _lidRigidBody;
    ka::Ref<ka::Collider> _lidCollider;
};

}  // namespace game
