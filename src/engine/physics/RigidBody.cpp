#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Body.h"
#include "engine/physics/internal/Box2DMath.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/physics/internal/World.h"

namespace ka {
namespace {
bool IsFinite(const b2Body& body) {
    const b2Transform& pose = body.GetTransform();
    const b2Vec2 v = body.GetLinearVelocity();
    return std::isfinite(pose.p.x) && std::isfinite(pose.p.y) && std::isfinite(pose.q.s) && std::isfinite(pose.q.c) &&
           std::isfinite(body.GetAngle()) && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(body.GetAngularVelocity());
}

// Bit for bit: a pose of no number is never the same as any.
bool SamePose(const b2Transform& a, const b2Transform& b) { return a.p == b.p && a.q.s == b.q.s && a.q.c == b.q.c; }

b2Vec2 FrozenVelocity(const RigidBody& rigidBody, const b2Body* body) {
    b2Vec2 v = body->GetLinearVelocity();
    if (rigidBody.FreezeX) v.x = 0;
    if (rigidBody.FreezeY) v.y = 0;
    return v;
}

// Box2D's SetLinearVelocity restarts the body's sleep timer whatever the velocity, so a body held
// on an axis that way would keep its whole island awake for ever. An impulse that does not wake
// changes the velocity the same and leaves the timer running.
void SetVelocityQuietly(b2Body* body, b2Vec2 velocity) {
    const b2Vec2 change = velocity - body->GetLinearVelocity();
    if (change.x == 0 && change.y == 0) return;
    if (body->GetType() == b2_dynamicBody) body->ApplyLinearImpulseToCenter(body->GetMass() * change, false);
    else body->SetLinearVelocity(velocity);
}

}  // namespace

void RigidBody::Declare(Fields<RigidBody>& fields) {
    fields.Field("Mass", &RigidBody::Mass, limits::Mass)
        .Field("Simulated", &RigidBody::Simulated)
        .Field("Kinematic", &RigidBody::Kinematic)
        .Field("GravityScale", &RigidBody::GravityScale, limits::SignedFactor)
        .Field("LinearDamping", &RigidBody::LinearDamping, limits::Factor)
        .Field("AngularDamping", &RigidBody::AngularDamping, limits::Factor)
        .Field("FreezeX", &RigidBody::FreezeX)
        .Field("FreezeY", &RigidBody::FreezeY)
        .Field("FreezeRotation", &RigidBody::FreezeRotation)
        .Field("Interpolate", &RigidBody::Interpolate)
        .Field("Bullet", &RigidBody::Bullet)
        .Field("CanSleep", &RigidBody::CanSleep)
        .Method("WakeUp", &RigidBody::WakeUp)
        .Method("Sleep", &RigidBody::Sleep);
}

RigidBody::RigidBody() {
    static_assert(sizeof(internal::Body) <= sizeof(_internal) && alignof(internal::Body) <= 8, "the Box2D side fits in its room");
    new (_internal) internal::Body();
}
RigidBody::~RigidBody() {
    OnDestroy();
    Internal().~Body();
}

void RigidBody::Awake() {
    _world = Context().Find<PhysicsWorld>();
    if (!_world) return;
    KeepInWorld();
    const Transform& t = Object().GetTransform();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(t.Position2D());
    def.angle = ToRadians(t.Angle());
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    Internal().box2d = _world->Internal().box2d.CreateBody(&def);
    Internal().previous = Internal().written = Internal().box2d->GetTransform();
    Internal().writtenAngle = Internal().box2d->GetAngle();
    _scale = t.LossyScale();
    _writtenVersion = t.Version();
    _world->AddBody(*this);
}

void RigidBody::OnEnable() {
    _live = true;
    if (!Internal().box2d) return;
    ApplySettings();
    // Colliders that woke before this body (or were static until now) become its shapes.
    for (Collider* c : Object().GetComponentsInChildren<Collider>())
        if (c->_world && c->_rigidBody != this && c->GetComponentInParent<RigidBody>() == this) c->AttachTo(this);
}

void RigidBody::OnDisable() {
    _live = false;
    if (!Internal().box2d) return;
    ApplySettings();
    _world->DeliverNotices();
}

void RigidBody::OnDestroy() {
    if (!Internal().box2d) return;
    HideInterpolation();
    for (Collider* c : std::vector<Collider*>(_colliders)) c->AttachTo(nullptr);
    _world->RemoveBody(*this);
    _world->Internal().box2d.DestroyBody(Internal().box2d);
    Internal().box2d = nullptr;
    _world->DeliverNotices();
}

void RigidBody::ForgetWorld() {
    Internal().box2d = nullptr;
    _world = nullptr;
    _colliders.clear();
}

RigidBody::Settings RigidBody::Current() const {
    return {Mass, GravityScale, LinearDamping, AngularDamping, Simulated, Kinematic, FreezeRotation, Bullet, CanSleep, _live};
}

void RigidBody::ApplySettings() {
    const Settings s = Current();
    if (_settingsApplied && s == _applied) return;
    _applied = s;
    _settingsApplied = true;
    const b2BodyType type = s.kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (Internal().box2d->GetType() != type) Internal().box2d->SetType(type);
    Internal().box2d->SetGravityScale(Finite(s.gravityScale, 1));
    Internal().box2d->SetLinearDamping(Finite(s.linearDamping));
    Internal().box2d->SetAngularDamping(Finite(s.angularDamping));
    Internal().box2d->SetBullet(s.bullet);
    Internal().box2d->SetSleepingAllowed(s.canSleep);
    Internal().box2d->SetFixedRotation(s.freezeRotation);
    Internal().box2d->SetEnabled(s.simulated && s.active);
    UpdateMass();
    // A sleeping body would carry on as it was; a new mass or gravity must be felt.
    if (Internal().box2d->IsEnabled()) Internal().box2d->SetAwake(true);
}

void RigidBody::UpdateMass() {
    if (!Internal().box2d) return;
    MeasureThickness();
    if (Internal().box2d->GetType() != b2_dynamicBody) return;
    // Shapes give the centre and the spread of mass; the Mass field sets how much there is. The
    // sum is made here in double: Box2D's own takes the parallel-axis term off in float and aborts
    // when a small shape sits far from its body's origin (fixtures carry no density for that).
    double shapeMass = 0, inertia = 0;
    glm::dvec2 moment(0);
    for (const Collider* collider : _colliders)
        for (const b2Fixture* fixture : collider->Internal().fixtures) {
            b2MassData piece;
            fixture->GetShape()->ComputeMass(&piece, std::max(Finite(collider->_builtMaterial.density), 0.0f));
            shapeMass += piece.mass;
            moment += glm::dvec2(piece.center.x, piece.center.y) * static_cast<double>(piece.mass);
            inertia += piece.I;
        }
    const double mass = std::clamp(Finite(Mass, 1), 1e-4f, limits::Mass.max);
    const glm::dvec2 centre = shapeMass > 0 ? moment / shapeMass : glm::dvec2(0);
    const double central = shapeMass > 0 ? std::max(inertia - shapeMass * glm::dot(centre, centre), 0.0) * mass / shapeMass : 0;
    // SetMassData takes the parallel-axis term off again in float: what is left must stay clear of its rounding.
    const double parallel = mass * glm::dot(centre, centre);
    b2MassData data;
    data.mass = static_cast<float>(mass);
    data.center.Set(static_cast<float>(centre.x), static_cast<float>(centre.y));
    data.I = central > 0 ? static_cast<float>(std::max(central, parallel * 1e-5) + parallel) : 0;
    Internal().box2d->SetMassData(&data);
}

void RigidBody::MeasureThickness() {
    // The narrower side of the widest piece: what the body would have to pass in one step to go
    // through something as thick as itself.
    _thickness = 0;
    b2Transform identity;
    identity.SetIdentity();
    for (const b2Fixture* f = Internal().box2d->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, identity, 0);
        const b2Vec2 size = box.upperBound - box.lowerBound;
        _thickness = std::max(_thickness, std::min(size.x, size.y));
    }
}

void RigidBody::KeepInWorld() {
    // Box2D aborts on a position that is no number; far out of the world it loses its footing.
    // The object is brought back with its body, so that its shapes stay where the body is.
    Transform& t = Object().GetTransform();
    const glm::vec2 here = t.Position2D(), inside = IntoWorld(here);
    if (inside != here) t.SetPosition(glm::vec3(inside, Finite(t.Position().z)));
    if (!std::isfinite(t.Angle())) t.SetEulerAngles(glm::vec3(0));
}

void RigidBody::AttachCollider(Collider& collider) { _colliders.push_back(&collider); }
void RigidBody::DetachCollider(Collider& collider) { std::erase(_colliders, &collider); }

void RigidBody::SyncFromTransform() {
    ApplySettings();
    const Transform& t = Object().GetTransform();
    if (t.Version() == _writtenVersion) return;
    KeepInWorld();
    // Moved or turned by hand: teleport, keeping the velocity, and keep the angle continuous so
    // hinge angles do not jump by a turn.
    const float angle = Internal().box2d->GetAngle();
    const float target = angle + ShortestTurn(angle, ToRadians(t.Angle()));
    Internal().box2d->SetTransform(ToB2(t.Position2D()), target);
    Internal().previous = Internal().written = Internal().box2d->GetTransform();
    Internal().writtenAngle = Internal().box2d->GetAngle();
    HideInterpolation();
    const glm::vec3 scale = t.LossyScale();
    if (scale != _scale) {
        _scale = scale;
        ++Internal().scaleEpoch;
    }
    _writtenVersion = t.Version();
}

bool RigidBody::BeforeStep(float dt) {
    // A NaN handed in between steps goes no further. Only bodies the step moves are looked over:
    // a pile asleep costs nothing more.
    if (Internal().box2d->IsAwake() && !IsFinite(*Internal().box2d)) PutBack();
    Internal().previous = Internal().box2d->GetTransform();
    if (!Internal().box2d->IsEnabled()) return false;
    const bool dynamic = Internal().box2d->GetType() == b2_dynamicBody;
    if (_hasMovePosition) {
        Internal().savedVelocity = Internal().box2d->GetLinearVelocity();
        b2Vec2 v = (1.0f / dt) * (Internal().movePosition - Internal().box2d->GetPosition());
        // Undo in advance what the solver's gravity and damping will do to this velocity.
        if (dynamic) v = (1.0f + dt * Finite(LinearDamping)) * v - (dt * Finite(GravityScale, 1)) * _world->Internal().box2d.GetGravity();
        Internal().box2d->SetLinearVelocity(v);
    }
    if (_hasMoveRotation) {
        _savedAngularVelocity = Internal().box2d->GetAngularVelocity();
        float w = ShortestTurn(Internal().box2d->GetAngle(), _moveAngle) / dt;
        if (dynamic) w *= 1.0f + dt * Finite(AngularDamping);
        Internal().box2d->SetAngularVelocity(w);
    }
    if (_hasMovePosition || _hasMoveRotation) Internal().box2d->SetAwake(true);
    if (FreezeX || FreezeY) {
        Internal().frozenPosition = Internal().box2d->GetPosition();
        SetVelocityQuietly(Internal().box2d, FrozenVelocity(*this, Internal().box2d));
    }
    if (!dynamic) return false;
    Settle();
    return NeedsContinuousCollision(dt);
}

// Continuous collision for any body marked Bullet, and for one fast enough to go through
// something in a step: that takes passing half its own thickness and half the other's, so a body
// slower than its own thickness a step cannot pass anything as thick as itself. A pile at rest or
// a slow fall pays nothing; Box2D's bullets cost a pass over the contacts per time of impact.
bool RigidBody::NeedsContinuousCollision(float dt) {
    if (!Internal().box2d->IsAwake()) return false;
    const float reach = _thickness / dt;
    const bool bullet = Bullet || (_thickness > 0 && Internal().box2d->GetLinearVelocity().LengthSquared() > reach * reach);
    if (bullet != Internal().box2d->IsBullet()) Internal().box2d->SetBullet(bullet);
    // Jointed bodies (a ragdoll's limbs, machines) keep their time of impact against the ground:
    // a gait is tuned with feet that never sink into it.
    return bullet || Internal().box2d->GetJointList();
}

bool RigidBody::ReadyToSleep() const { return _stillTime >= b2_timeToSleep; }

// Box2D has no rolling resistance: a ball on level ground rolls on at a crawl for ever, and an
// island sleeps only when every body in it is still, so one such ball keeps the pile it leans on
// awake. A body that barely moves against something loses a tenth of its speed each step until it
// rests; anything moving visibly is left alone, a slope steeper than a degree or so still rolls it
// away, and a swing touching nothing keeps its slow turning points. Only the velocity it comes
// into the step with is cut, not what gravity adds, so the forces of something resting stay
// whole; and quietly, so the sleep timer keeps running.
void RigidBody::Settle() {
    constexpr float CrawlSpeed = 0.1f;  // world units per second: about three pixels a second
    constexpr float CrawlTurn = 0.5f;   // radians per second
    constexpr float Keep = 0.9f;
    // Only loose bodies: a jointed one is part of a machine or a body whose slow parts are meant.
    if (!CanSleep || !Internal().box2d->IsAwake() || _driven || Internal().box2d->GetJointList()) return;
    const b2Vec2 v = Internal().box2d->GetLinearVelocity();
    const float w = Internal().box2d->GetAngularVelocity();
    if (v.LengthSquared() >= CrawlSpeed * CrawlSpeed || std::abs(w) >= CrawlTurn || !Touching()) return;
    SetVelocityQuietly(Internal().box2d, Keep * v);
    if (w == 0 || Internal().box2d->IsFixedRotation()) return;
    const b2Vec2 centre = Internal().box2d->GetLocalCenter();
    const float centralInertia = Internal().box2d->GetInertia() - Internal().box2d->GetMass() * b2Dot(centre, centre);
    Internal().box2d->ApplyAngularImpulse(centralInertia * (Keep - 1) * w, false);
}

bool RigidBody::Touching() const {
    for (const b2ContactEdge* e = Internal().box2d->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && !e->contact->GetFixtureA()->IsSensor() && !e->contact->GetFixtureB()->IsSensor()) return true;
    return false;
}

bool RigidBody::AfterStep(float dt) {
    // Awake, or moved off the pose last written (which is finite): a pose of no number is never
    // equal to it, so no NaN can hide behind a body that sleeps.
    const b2Body& body = *Internal().box2d;
    if ((body.IsAwake() || !SamePose(body.GetTransform(), Internal().written)) && !IsFinite(body)) PutBack();
    bool lost = false;
    if (_putBackThisStep) lost = ++_stepsPutBack == StepsPutBackBeforeLost;
    else _stepsPutBack = 0;
    _putBackThisStep = false;
    if (_hasMovePosition) Internal().box2d->SetLinearVelocity(Internal().savedVelocity);
    if (_hasMoveRotation) {
        Internal().box2d->SetAngularVelocity(_savedAngularVelocity);
        // Box2D turns a body at most a quarter turn per step; the rest of a bigger move is a jump.
        const float left = ShortestTurn(Internal().box2d->GetAngle(), _moveAngle);
        if (std::abs(left) > 1e-4f) Internal().box2d->SetTransform(Internal().box2d->GetPosition(), Internal().box2d->GetAngle() + left);
    }
    _hasMovePosition = _hasMoveRotation = false;
    if ((FreezeX || FreezeY) && Internal().box2d->IsEnabled()) {
        b2Vec2 p = Internal().box2d->GetPosition();
        if (FreezeX) p.x = Internal().frozenPosition.x;
        if (FreezeY) p.y = Internal().frozenPosition.y;
        if (!(p == Internal().box2d->GetPosition())) Internal().box2d->SetTransform(p, Internal().box2d->GetAngle());
        SetVelocityQuietly(Internal().box2d, FrozenVelocity(*this, Internal().box2d));
    }
    CountStillTime(dt);
    _driven = false;
    // A body that slept through the step, or came to rest, has not moved: its transform is right.
    if (SamePose(Internal().box2d->GetTransform(), Internal().written) && Object().GetTransform().Version() == _writtenVersion)
        return lost;
    WriteTransform();
    return lost;
}

// A body with a number of it no number at all (a NaN, an infinity), after a step or before one,
// would hand it on to the transform, the camera, ropes, queries and, through contacts and joints,
// to every body near: it goes back to the last pose written out, at rest, with its contacts and
// joints made afresh (their solver memory is as broken as the body). A body broken again at once,
// step after step, cannot be mended so: its object goes to the world's BodyLost.
void RigidBody::PutBack() {
    b2Body* body = Internal().box2d;
    // Box2D's time of impact can carry the NaN into a wall it was about to hit: such a static
    // body goes back to its collider's place.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other->GetType() == b2_staticBody && !IsFinite(*e->other))
            if (Collider* wall = internal::ColliderOf(e->other->GetFixtureList())) wall->PlaceStaticBody();
    const bool enabled = body->IsEnabled();
    body->SetEnabled(false);  // drops its contacts, and its shapes leave the broad phase at no number
    body->SetTransform(Internal().written.p, Internal().writtenAngle);
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    body->SetEnabled(enabled);
    if (enabled) body->SetAwake(true);
    Internal().previous = Internal().written;
    _hasMovePosition = _hasMoveRotation = false;
    std::vector<Joint*> joints;
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
        if (auto* joint = reinterpret_cast<Joint*>(e->joint->GetUserData().pointer)) joints.push_back(joint);
    for (Joint* joint : joints) joint->Rebuild();
    if (!_putBackLogged) {
        const SceneObject& object = Object();
        LogWarning("physics: \"" + object.Path() + "\"" +
                   (object.TemplateName().empty() ? std::string() : " (template " + object.TemplateName() + ")") +
                   " went to no number in a step and was put back where it last was, at rest");
        _putBackLogged = true;
    }
    _putBackThisStep = true;
}

// A deep pile whose solver has not converged creeps by a centimetre or two a second for ever,
// above Box2D's own tolerances, and in a pile of thousands some bodies tremble: their speed jumps
// to a unit a second and back from one step to the next while they stay within a pixel of where
// they were. Counted by speed, one tremble anywhere keeps the whole pile awake; so rest is counted
// by where a body is: still while in each stretch of Box2D's sleep time it strays under a pixel
// and a few degrees from where the stretch began, a drift of under two pixels a second.
void RigidBody::CountStillTime(float dt) {
    constexpr float StillDrift = 0.025f;  // world units
    constexpr float StillTurn = 0.05f;    // radians
    const bool eligible = CanSleep && !_driven && Internal().box2d->IsAwake() && Internal().box2d->GetType() == b2_dynamicBody;
    const b2Vec2 p = Internal().box2d->GetPosition();
    const float angle = Internal().box2d->GetAngle();
    const bool near = (p - Internal().restPosition).LengthSquared() < StillDrift * StillDrift && std::abs(angle - _restAngle) < StillTurn;
    _stillTime = eligible && near ? _stillTime + dt : 0;
    _stretchTime = eligible && near ? _stretchTime + dt : 0;
    if (_stretchTime > 0 && _stretchTime < b2_timeToSleep) return;
    Internal().restPosition = p;
    _restAngle = angle;
    _stretchTime = 0;
}

void RigidBody::WriteTransform() {
    const b2Transform& pose = Internal().box2d->GetTransform();
    Internal().written = pose;
    Internal().writtenAngle = Internal().box2d->GetAngle();
    Transform& t = Object().GetTransform();
    const b2Vec2 position = pose.p;
    const glm::quat rotation = HalfTurn(pose.q);
    if (Object().Parent()) {
        t.SetPosition(glm::vec3(ToGlm(position), t.Position().z));
        t.SetRotation(rotation);
    } else {
        t.SetLocalPosition(glm::vec3(ToGlm(position), t.LocalPosition().z));
        t.SetLocalRotation(rotation);
    }
    _writtenVersion = t.Version();
    for (Collider* c : _colliders) c->MarkSynced();
}

void RigidBody::ShowInterpolated(float alpha) {
    // Moved by hand since the step: drawn where it now is, and the history starts again there.
    if (!Interpolate || !Internal().box2d->IsEnabled() || !Internal().box2d->IsAwake() || Object().GetTransform().Version() != _writtenVersion) {
        HideInterpolation();
        return;
    }
    const b2Transform& now = Internal().box2d->GetTransform();
    const b2Vec2 p = (1.0f - alpha) * Internal().previous.p + alpha * now.p;
    // Between two steps a body turns by little: the blend of the two rotations, normalised,
    // is as good as the blend of the angles and takes no sine or cosine.
    float c = (1.0f - alpha) * Internal().previous.q.c + alpha * now.q.c;
    float s = (1.0f - alpha) * Internal().previous.q.s + alpha * now.q.s;
    const float length = std::sqrt(c * c + s * s);
    if (length < 1e-3f) c = now.q.c, s = now.q.s;
    else c /= length, s /= length;
    // The turn from the step's pose to the drawn one, about the body's origin, then the shift.
    const float tc = c * now.q.c + s * now.q.s;
    const float ts = s * now.q.c - c * now.q.s;
    glm::mat4 offset(1);
    offset[0][0] = tc;
    offset[0][1] = ts;
    offset[1][0] = -ts;
    offset[1][1] = tc;
    offset[3][0] = p.x - (tc * now.p.x - ts * now.p.y);
    offset[3][1] = p.y - (ts * now.p.x + tc * now.p.y);
    Object().GetTransform().SetDrawOffset(offset);
    _showingInterpolated = true;
}

void RigidBody::HideInterpolation() {
    if (!_showingInterpolated) return;
    Object().GetTransform().ClearDrawOffset();
    _showingInterpolated = false;
}

glm::vec2 RigidBody::Position() const { return Internal().box2d ? ToGlm(Internal().box2d->GetPosition()) : Object().GetTransform().Position2D(); }
float RigidBody::Rotation() const { return Internal().box2d ? ToDegrees(Internal().box2d->GetAngle()) : Object().GetTransform().Angle(); }

// Values from code that are no number are not taken: Box2D would carry them to every body near.
void RigidBody::SetPosition(glm::vec2 position) {
    if (!Internal().box2d || !IsFinite(ToB2(position))) return;
    Internal().box2d->SetTransform(ToB2(position), Internal().box2d->GetAngle());
    Internal().previous = Internal().box2d->GetTransform();
    WriteTransform();
    HideInterpolation();
}

void RigidBody::SetRotation(float degrees) {
    if (!Internal().box2d || !std::isfinite(degrees)) return;
    Internal().box2d->SetTransform(Internal().box2d->GetPosition(), ToRadians(degrees));
    Internal().previous = Internal().box2d->GetTransform();
    WriteTransform();
    HideInterpolation();
}

glm::vec2 RigidBody::Velocity() const { return Internal().box2d ? ToGlm(Internal().box2d->GetLinearVelocity()) : glm::vec2(0); }
void RigidBody::SetVelocity(glm::vec2 velocity) {
    _driven = true;
    if (Internal().box2d && IsFinite(ToB2(velocity))) Internal().box2d->SetLinearVelocity(ToB2(velocity));
}
float RigidBody::AngularVelocity() const { return Internal().box2d ? ToDegrees(Internal().box2d->GetAngularVelocity()) : 0; }
void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    _driven = true;
    if (Internal().box2d && std::isfinite(degreesPerSecond)) Internal().box2d->SetAngularVelocity(ToRadians(degreesPerSecond));
}
float RigidBody::GetMass() const { return Internal().box2d ? Internal().box2d->GetMass() : Mass; }
float RigidBody::Inertia() const { return Internal().box2d ? Internal().box2d->GetInertia() : 0; }
glm::vec2 RigidBody::WorldCenterOfMass() const { return Internal().box2d ? ToGlm(Internal().box2d->GetWorldCenter()) : Position(); }
glm::vec2 RigidBody::GetPointVelocity(glm::vec2 worldPoint) const {
    return Internal().box2d ? ToGlm(Internal().box2d->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : glm::vec2(0);
}

void RigidBody::MovePosition(glm::vec2 position) {
    if (!IsFinite(ToB2(position))) return;
    _driven = true;
    Internal().movePosition = ToB2(position);
    _hasMovePosition = true;
}

void RigidBody::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    _driven = true;
    _moveAngle = ToRadians(degrees);
    _hasMoveRotation = true;
}

void RigidBody::AddForce(glm::vec2 force) {
    _driven = true;
    if (Internal().box2d && IsFinite(ToB2(force))) Internal().box2d->ApplyForceToCenter(ToB2(force), true);
}
void RigidBody::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint) {
    _driven = true;
    if (Internal().box2d && IsFinite(ToB2(force)) && IsFinite(ToB2(worldPoint)))
        Internal().box2d->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}
void RigidBody::AddImpulse(glm::vec2 impulse) {
    _driven = true;
    if (Internal().box2d && IsFinite(ToB2(impulse))) Internal().box2d->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}
void RigidBody::AddImpulseAtPosition(glm::vec2 impulse, glm::vec2 worldPoint) {
    _driven = true;
    if (Internal().box2d && IsFinite(ToB2(impulse)) && IsFinite(ToB2(worldPoint)))
        Internal().box2d->ApplyLinearImpulse(ToB2(impulse), ToB2(worldPoint), true);
}
void RigidBody::AddTorque(float torque) {
    _driven = true;
    if (Internal().box2d && std::isfinite(torque)) Internal().box2d->ApplyTorque(torque, true);
}
void RigidBody::AddTorqueImpulse(float impulse) {
    _driven = true;
    if (Internal().box2d && std::isfinite(impulse)) Internal().box2d->ApplyAngularImpulse(impulse, true);
}
void RigidBody::WakeUp() {
    if (Internal().box2d) Internal().box2d->SetAwake(true);
}
void RigidBody::Sleep() {
    if (Internal().box2d) Internal().box2d->SetAwake(false);
}
bool RigidBody::IsSleeping() const { return Internal().box2d && !Internal().box2d->IsAwake(); }

}  // namespace ka
