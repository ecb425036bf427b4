#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/CollisionListener.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/Item.h"
#include "game/syringes/SyringeType.h"

namespace game {

// A syringe: pushed against a human's limb or an animal, its needle sticks in, the barrel empties
// over `_timeInjection` seconds (after a second's pause) and then the body takes the substance.
// It injects once; a touch then pulls it out, spent.
//
//   {"type": "SyringeItem", "_syringeType": "Zombie", "_substance": "Liquid", "_timeInjection": 2,
//    "_sprite": "."}
// The template carries a trigger collider (the needle) whose entries stick the syringe in.
class SyringeItem : public Item, public ka::CollisionListener {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return true; }
    void Activate() override {}
    void StartFirstTouch(ka::Collider* collider) override;
    // Stuck in a limb it stays held by the needle, frozen or not.
    void Freeze() override;
    // Lets go of the body it is stuck in, once it has injected; before that it holds on. A frozen
    // syringe pulled out stays where it is.
    void DeInject();

    SyringeType Type() const { return _syringeType; }
    bool IsInject() const { return _isInject; }

    static void Declare(ka::Fields<SyringeItem>& f);

protected:
    void Awake() override;
    void OnTriggerEnter2D(ka::Collider& other) override;

private:
    void Stick(ka::Collider& limb);
    bool Stuck() const;
    void Inject(ka::SceneObject& limb);

    SyringeType _syringeType = SyringeType::Dead;
    ka::Ref<ka::SceneObject> _substance;
    float _timeInjection = 2;
    ka::Ref<ka::SpriteRenderer> _sprite;
    std::string _stickSound;  // the needle going in
    ka::Ref<ka::AudioSource> _audio;
    bool _isInject = false;
};

}  // namespace game
