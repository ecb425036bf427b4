#pragma once
#include <box2d/box2d.h>

#include "engine/physics/internal/DebugGeometry.h"

namespace ka {

class Collider;
class PhysicsWorld;

namespace internal {

// The Box2D side of a PhysicsWorld: the Box2D world, its ground and the listeners Box2D calls
// during a step, which hand contacts on to the world's own bookkeeping.
struct World final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit World(PhysicsWorld& owner);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    PhysicsWorld& owner;
    b2World box2d;
    b2Body* ground = nullptr;
    DebugGeometry debugGeometry;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

inline Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

}  // namespace internal
}  // namespace ka
