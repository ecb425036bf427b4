/*
 * Owns the Box2D world and answers its callbacks for the PhysicsWorld. ShouldCollide decides which
 * fixture pairs may meet; BeginContact and EndContact then keep the owner's pair counts and queue
 * notices in its list. The colliders are found through the fixtures' user data, and a fixture
 * without one is left out of the bookkeeping.
 */
#include "engine/physics/internal/World.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Box2DMath.h"
#include "engine/physics/internal/Shapes.h"

namespace ka::internal {

World::World(PhysicsWorld& world) : owner(world), box2d(b2Vec2(0, -9.81f)) {
    box2d.SetContactListener(this);
    box2d.SetContactFilter(this);
    box2d.SetDestructionListener(this);
    box2d.SetDebugDraw(&debugGeometry);
    // A default definition makes a static body at the origin; Box2D owns it and frees it with the
    // world.
    b2BodyDef groundDef;
    ground = box2d.CreateBody(&groundDef);
}

World::~World() {
    // The box2d member outlives this destructor's body, so the listeners are unhooked while this
    // object is still whole.
    box2d.SetDestructionListener(nullptr);
    box2d.SetContactListener(nullptr);
}

// --- filtering ---

bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    // The layer test comes first, and the search for an ignored pair is skipped while none are
    // registered.
    if (!owner._matrix.Meets(ca->Object().Layer(), cb->Object().Layer())) return false;
    return owner._ignored.empty() || !owner.IsIgnored(ca, cb);
}

void World::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    // A pair of one-fixture colliders has at most one contact; others are counted.
    const bool counted = trigger || ca->Internal().fixtures.size() > 1 || cb->Internal().fixtures.size() > 1;
    // Counting comes before asking whether the pair is heard, so that the -1 in EndContact finds
    // its match even when nobody listens.
    if (counted && !owner.CountPair(ca, cb, trigger, 1)) return;
    if (!PhysicsWorld::Heard(*ca, *cb)) return;

    PhysicsWorld::Notice n{trigger ? PhysicsWorld::NoticeKind::TriggerEnter : PhysicsWorld::NoticeKind::CollisionEnter, {}};
    Collision2D& c = n.collision;
    c.ThisCollider = ca;
    c.OtherCollider = cb;
    c.ThisBody = ca->AttachedRigidBody();
    c.OtherBody = cb->AttachedRigidBody();
    if (!trigger) {
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        c.Normal = ToGlm(world.normal);
        c.PointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < c.PointCount; ++i) c.Points[static_cast<size_t>(i)] = {ToGlm(world.points[i]), world.separations[i]};
        const b2Body* ba = fa->GetBody();
        const b2Body* bb = fb->GetBody();
        c.BodyVelocity = ToGlm(ba->GetLinearVelocity());
        c.OtherBodyVelocity = ToGlm(bb->GetLinearVelocity());
        // With no contact point to measure at, the midpoint between the two bodies' positions
        // stands in.
        const b2Vec2 at = c.PointCount > 0 ? world.points[0] : 0.5f * (ba->GetPosition() + bb->GetPosition());
        // Second body minus first at the same point, spin included: if the first moves at (3, 0)
        // and the second rests, this is (-3, 0).
        c.RelativeVelocity = ToGlm(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
    }
    // Only queued, because Box2D locks its world during a step and bodies can't be created or
    // destroyed from inside the callback.
    owner._notices.push_back(std::move(n));
}

void World::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) {
        Collider* ca = ColliderOf(fa);
        Collider* cb = ColliderOf(fb);
        // The end of a solid contact queues no notice; it only takes back the count, under the
        // same fixture test that BeginContact uses.
        if (ca && cb && (ca->Internal().fixtures.size() > 1 || cb->Internal().fixtures.size() > 1)) owner.CountPair(ca, cb, false, -1);
        return;
    }
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    const bool rebuilt = owner._rebuilding && (ca == owner._rebuilding || cb == owner._rebuilding);
    if (rebuilt) {
        // The next step must look at the pair again, even when both sides lie still.
        fa->GetBody()->SetAwake(true);
        fb->GetBody()->SetAwake(true);
    }
    if (!owner.CountPair(ca, cb, true, -1, rebuilt) || !PhysicsWorld::Heard(*ca, *cb)) return;
    owner._notices.push_back(PhysicsWorld::TriggerExit(ca, cb));
}

void World::SayGoodbye(b2Joint* joint) {
    // Box2D calls this when a joint goes down with one of its bodies, so the Joint must drop its
    // handle before it dangles.
    if (auto* gone = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) PhysicsWorld::ForgetBox2DJoint(*gone);
}

// Box2D declares this pure virtual, so it has to be defined even though it does nothing.
void World::SayGoodbye(b2Fixture*) {}

}  // namespace ka::internal
