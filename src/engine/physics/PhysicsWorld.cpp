#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/data/PhysicsSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Body.h"
#include "engine/physics/internal/Box2DMath.h"
#include "engine/physics/internal/World.h"

namespace ka {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : Subsystem(FrameOrder::Physics), _internal(std::make_unique<internal::World>(*this)), _engine(engine) {
    // The matrix speaks of layers by name: the world brings the names of the same file to its engine.
    const auto settings = engine.Assets().Load<PhysicsSettings>(PhysicsSettings::File);
    engine.SetLayerNames(settings->layers);
    _matrix = CollisionMatrix(settings->collisionMasks);
    _notices.reserve(64);
    _layerListener = _engine.LayerChanged.Add([this](SceneObject& o) { OnLayerChanged(o); });
}

PhysicsWorld::~PhysicsWorld() {
    _engine.LayerChanged.Remove(_layerListener);
    // The scene may outlive the world: its components must not touch Box2D any more.
    for (RigidBody* b : _bodies) b->ForgetWorld();
    for (Collider* c : _colliders) c->ForgetWorld();
    for (Joint* j : _joints) j->ForgetWorld();
}

glm::vec2 PhysicsWorld::Gravity() const { return ToGlm(_internal->box2d.GetGravity()); }
void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    if (IsFinite(ToB2(gravity))) _internal->box2d.SetGravity(ToB2(gravity));  // no number would spoil every body
}
bool PhysicsWorld::IsStepping() const { return _internal->box2d.IsLocked(); }

void PhysicsWorld::SetIterations(int velocity, int position) {
    _velocityIterations = std::max(1, velocity);
    _positionIterations = std::max(1, position);
}

void PhysicsWorld::RemoveBody(RigidBody& body) { std::erase(_bodies, &body); }
void PhysicsWorld::RemoveCollider(Collider& collider) {
    std::erase(_colliders, &collider);
    // Its held pairs have no contact left whose end would tell; they are left now.
    LeaveHeldPairs(_notices.size(), &collider);
}
void PhysicsWorld::RemoveJoint(Joint& joint) {
    std::erase(_joints, &joint);
}

void PhysicsWorld::SyncTransforms() {
    for (RigidBody* b : _bodies) b->SyncFromTransform();
    SyncCollidersAndJoints();
}

void PhysicsWorld::SyncCollidersAndJoints() {
    for (Collider* c : _colliders) c->SyncFromTransform();
    for (size_t i = 0; i < _joints.size(); ++i) _joints[i]->Sync();
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    // One pass over the bodies before the solver: neither colliders nor joints move a body, so
    // its pose can be taken for interpolation while it is at hand.
    bool continuous = false;
    int awake = 0;
    for (RigidBody* b : _bodies) {
        b->SyncFromTransform();
        continuous |= b->BeforeStep(dt);
        awake += b->Internal().box2d->IsAwake();
    }
    SyncCollidersAndJoints();
    // Box2D's continuous pass walks every contact again for each time of impact it finds, which
    // for a large pile costs more than the solver. A scene of a few dozen moving bodies keeps it
    // everywhere, as Box2D has it; past that it runs only in steps where a bullet or a jointed
    // body moves.
    _internal->box2d.SetContinuousPhysics(continuous || awake <= FullContinuousUpTo);
    // The leaves of rebuilt shapes happened before the step, so they come before its notices.
    const size_t stepNotices = _notices.size();
    _internal->box2d.Step(dt, _velocityIterations, _positionIterations);
    LeaveHeldPairs(stepNotices);
    _lost.clear();
    for (RigidBody* b : _bodies)
        if (b->AfterStep(dt)) _lost.emplace_back(b);
    LoseBodies();
    if (++_stepsSinceSleepWalk >= SleepWalkInterval) SleepStillIslands();
    BreakJoints(dt);
    DeliverNotices();
}

// Box2D puts an island to sleep only when its position solver has also converged, which in a
// deep pile of light and heavy things may never happen: the pile sits still and stays awake for
// ever. Here an island goes to sleep once every body in it has been still for Box2D's sleep time,
// converged or not. A touch, a blast or a moving body wakes it again the way Box2D does.
void PhysicsWorld::SleepStillIslands() {
    _stepsSinceSleepWalk = 0;
    ++_islandWalk;
    for (RigidBody* seed : _bodies) {
        if (seed->_islandWalk == _islandWalk || !seed->ReadyToSleep()) continue;
        _island.clear();
        _islandStack.assign(1, seed);
        seed->_islandWalk = _islandWalk;
        bool still = true;
        while (!_islandStack.empty()) {
            RigidBody* b = _islandStack.back();
            _islandStack.pop_back();
            _island.push_back(b);
            still = still && (b->ReadyToSleep() || !b->Internal().box2d->IsAwake());
            auto reach = [&](b2Body* other) {
                if (other->GetType() == b2_staticBody) return;
                if (other->GetType() == b2_kinematicBody) {
                    // A kinematic body is no part of the island but a moving one keeps it awake.
                    still = still && other->GetLinearVelocity().LengthSquared() == 0 && other->GetAngularVelocity() == 0;
                    return;
                }
                auto* body = reinterpret_cast<RigidBody*>(other->GetUserData().pointer);
                if (!body || body->_islandWalk == _islandWalk) return;
                body->_islandWalk = _islandWalk;
                _islandStack.push_back(body);
            };
            for (b2ContactEdge* e = b->Internal().box2d->GetContactList(); e; e = e->next) {
                const b2Contact* c = e->contact;
                if (c->IsTouching() && c->IsEnabled() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) reach(e->other);
            }
            for (b2JointEdge* e = b->Internal().box2d->GetJointList(); e; e = e->next) reach(e->other);
        }
        if (!still) continue;
        for (RigidBody* b : _island) b->Internal().box2d->SetAwake(false);
    }
}

// Handed on after the pass over the bodies, as a listener may remove objects. A body nobody takes
// is switched off, so that it stays where it was put back and touches nothing.
void PhysicsWorld::LoseBodies() {
    for (const Ref<RigidBody>& body : _lost) {
        if (!body) continue;
        LogWarning("physics: \"" + body->Object().Path() + "\" kept going to no number and was " +
                   (BodyLost.Count() > 0 ? "handed on to be removed" : "switched off"));
        if (BodyLost.Count() > 0) BodyLost.Invoke(body->Object());
        else body->Simulated = false;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    if (_mode == SimulationMode::FixedUpdate) Step(dt);
}

void PhysicsWorld::LateUpdate() {
    if (_mode == SimulationMode::FixedUpdate) {
        // The next step takes in what was moved by hand; until then the bodies are drawn between
        // their last two steps.
        const float alpha = _engine.Time().FixedStepAlpha();
        for (RigidBody* b : _bodies) b->ShowInterpolated(alpha);
        return;
    }
    // Standing still nothing steps: hand moves go in now, and bodies are drawn where they are.
    SyncTransforms();
    for (RigidBody* b : _bodies) b->HideInterpolation();
}

void PhysicsWorld::Render() {
    _internal->debugGeometry.Clear();
    if (!_debugDraw) return;
    SyncTransforms();
    _internal->box2d.DebugDraw();
}

const std::vector<DebugLine>& PhysicsWorld::DebugLines() const { return _internal->debugGeometry.Lines(); }

void PhysicsWorld::DrawOutlines(bool asked, const std::function<void(glm::vec2 a, glm::vec2 b, Color tint)>& line) {
    if (asked) SetDebugDraw(true);
    if (!_debugDraw) return;
    for (const DebugLine& l : DebugLines()) line(l.A, l.B, l.Tint);
}

void PhysicsWorld::BreakJoints(float dt) {
    const float invDt = 1.0f / dt;
    _breaking.clear();
    for (Joint* j : _joints)
        if (j->Exceeded(invDt)) _breaking.push_back(j);
    for (size_t i = 0; i < _breaking.size(); ++i) {
        Joint* j = _breaking[i];
        if (j->Break()) JointBroken.Invoke(*j);
    }
}

// --- filtering ---

void PhysicsWorld::SetIgnored(Collider& a, Collider& b, bool ignore) {
    const bool already = IsIgnored(&a, &b);
    if (ignore && !already) _ignored.push_back({&a, &b});
    if (!ignore && already)
        std::erase_if(_ignored, [&](const IgnoredPair& p) { return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a); });
    a.Refilter();
    b.Refilter();
}

void PhysicsWorld::ForgetIgnored(const Collider& collider) {
    std::erase_if(_ignored, [&](const IgnoredPair& p) { return !p.a || !p.b || p.a == &collider || p.b == &collider; });
}

void PhysicsWorld::OnLayerChanged(SceneObject& object) {
    for (Collider* c : object.GetComponents<Collider>()) c->Refilter();
}

void PhysicsWorld::RefilterAll() {
    for (Collider* c : _colliders) c->Refilter();
}

// --- contacts ---

bool PhysicsWorld::CountPair(Collider* a, Collider* b, bool trigger, int delta, bool hold) {
    auto it = std::find_if(_pairs.begin(), _pairs.end(), [&](const Pair& p) {
        return p.trigger == trigger && ((p.a == a && p.b == b) || (p.a == b && p.b == a));
    });
    if (it == _pairs.end()) {
        if (delta < 0) return false;
        _pairs.push_back({a, b, delta, trigger});
        return true;
    }
    it->touching += delta;
    if (it->touching > 0 || hold) return false;
    _pairs.erase(it);
    return true;
}

namespace {
bool HasListener(const SceneObject& object) {
    const auto& components = object.Components();
    return std::any_of(components.begin(), components.end(),
                       [](const auto& c) { return dynamic_cast<const CollisionListener*>(c.get()) != nullptr; });
}

// Notices reach the components of the collider's object and of its body's object.
bool SideHeard(const Collider& collider) {
    const RigidBody* body = collider.AttachedRigidBody();
    return HasListener(collider.Object()) || (body && &body->Object() != &collider.Object() && HasListener(body->Object()));
}
}  // namespace

// Asked of each pair as it begins or ends, so that one world's listeners make no other world
// write down contacts; a world without listeners writes down none.
bool PhysicsWorld::Heard(const Collider& a, const Collider& b) { return SideHeard(a) || SideHeard(b); }

void PhysicsWorld::ForgetBox2DJoint(Joint& joint) { joint.Box2DJointGone(); }

PhysicsWorld::Notice PhysicsWorld::TriggerExit(Collider* a, Collider* b) {
    Notice n{NoticeKind::TriggerExit, {}};
    n.collision.ThisCollider = a;
    n.collision.OtherCollider = b;
    return n;
}

void PhysicsWorld::LeaveHeldPairs(size_t at, const Collider* collider) {
    std::erase_if(_pairs, [&](const Pair& p) {
        if (p.touching > 0 || (collider && p.a != collider && p.b != collider)) return false;
        if (Heard(*p.a, *p.b)) _notices.insert(_notices.begin() + static_cast<std::ptrdiff_t>(at++), TriggerExit(p.a, p.b));
        return true;
    });
}

// --- delivery ---

void PhysicsWorld::DeliverNotices() {
    // A listener may switch colliders off, which raises more notices: they join the same pass.
    if (_delivering || IsStepping()) return;
    _delivering = true;
    for (size_t i = 0; i < _notices.size(); ++i) {
        const Notice notice = _notices[i];
        Deliver(notice);
    }
    _notices.clear();
    _delivering = false;
}

void PhysicsWorld::Deliver(const Notice& notice) {
    Collider* a = notice.collision.ThisCollider.Get();
    Collider* b = notice.collision.OtherCollider.Get();
    if (!a || !b) return;
    DeliverToSide(*a, notice.kind, notice.collision, *b);
    if (!notice.collision.ThisCollider || !notice.collision.OtherCollider) return;
    Collision2D mirrored = notice.collision;
    std::swap(mirrored.ThisCollider, mirrored.OtherCollider);
    std::swap(mirrored.ThisBody, mirrored.OtherBody);
    std::swap(mirrored.BodyVelocity, mirrored.OtherBodyVelocity);
    mirrored.Normal = -mirrored.Normal;
    mirrored.RelativeVelocity = -mirrored.RelativeVelocity;
    DeliverToSide(*b, notice.kind, mirrored, *a);
}

void PhysicsWorld::DeliverToSide(Collider& self, NoticeKind kind, const Collision2D& collision, Collider& other) {
    Ref<Collider> selfRef(&self);
    Ref<Collider> otherRef(&other);
    RigidBody* body = self.AttachedRigidBody();
    SceneObject* objects[2] = {&self.Object(), body && &body->Object() != &self.Object() ? &body->Object() : nullptr};
    for (SceneObject* object : objects) {
        if (!object) continue;
        Ref<SceneObject> objectRef(object);
        // Listeners may add components (the list can move) or switch the colliders off.
        for (size_t i = 0; objectRef && i < object->Components().size(); ++i) {
            if (!selfRef || !otherRef) return;
            Component* c = object->Components()[i].get();
            auto* listener = dynamic_cast<CollisionListener*>(c);
            if (!listener || !c->IsAlive() || !c->Enabled()) continue;
            switch (kind) {
                case NoticeKind::CollisionEnter: listener->OnCollisionEnter2D(collision); break;
                case NoticeKind::TriggerEnter: listener->OnTriggerEnter2D(other); break;
                case NoticeKind::TriggerExit: listener->OnTriggerExit2D(other); break;
            }
        }
    }
}

}  // namespace ka
