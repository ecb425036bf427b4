#pragma once
#include "engine/core/scene/Component.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/physics/CollisionListener.h"

namespace game {

class RagdollItem;

// On every limb: a hard knock bruises the limb where it struck. Hard means the moving thing (or,
// against something static or kinematic, the limb itself) brings at least _maxForce of kinetic
// energy, as the physics reports it when the contact begins.
class RagdollBone : public ka::Component, public ka::CollisionListener {
public:
    void OnCollisionEnter2D(const ka::Collision2D& collision) override;

    static void Declare(ka::Fields<RagdollBone>& f);

protected:
    void Start() override;
    const RagdollItem* Ragdoll() const { return _ragdoll.Get(); }

private:
    ka::Ref<RagdollItem> _ragdoll;
    float _maxForce = 10;
    ka::Ref<ka::RigidBody> _limbBody;
    ka::Ref<ka::Collider> _collder2D;
};

}  // namespace game
