#include "engine/core/Engine.h"
#include "engine/core/Register.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace ka {

void RigidBody::Declare(Fields<RigidBody>& fields) {
    fields.Field("Mass", &RigidBody::Mass)
        .Field("Simulated", &RigidBody::Simulated)
        .Field("Kinematic", &RigidBody::Kinematic)
        .Field("GravityScale", &RigidBody::GravityScale)
        .Field("LinearDamping", &RigidBody::LinearDamping)
        .Field("AngularDamping", &RigidBody::AngularDamping)
        .Field("FreezeX", &RigidBody::FreezeX)
        .Field("FreezeY", &RigidBody::FreezeY)
        .Field("FreezeRotation", &RigidBody::FreezeRotation)
        .Field("Interpolate", &RigidBody::Interpolate)
        .Field("Bullet", &RigidBody::Bullet)
        .Field("CanSleep", &RigidBody::CanSleep)
        .Method("WakeUp", &RigidBody::WakeUp)
        .Method("Sleep", &RigidBody::Sleep);
}

RigidBody::~RigidBody() { OnDestroy(); }

void RigidBody::Awake() {
    _world = Context().Find<PhysicsWorld>();
    if (!_world) return;
    const Transform& t = Object().GetTransform();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(t.Position2D());
    def.angle = ToRadians(t.Angle());
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _world->Box2D().CreateBody(&def);
    _previous = _written = _body->GetTransform();
    _scale = t.LossyScale();
    _writtenVersion = t.Version();
    _world->AddBody(*this);
}

void RigidBody::OnEnable() {
    _live = true;
    if (!_body) return;
    ApplySettings();
    // Colliders that woke before this body (or were static until now) become its shapes.
    for (Collider* c : Object().GetComponentsInChildren<Collider>())
        if (c->_world && c->_rigidBody != this && c->GetComponentInParent<RigidBody>() == this) c->AttachTo(this);
}

void RigidBody::OnDisable() {
    _live = false;
    if (!_body) return;
    ApplySettings();
    _world->DeliverNotices();
}

void RigidBody::OnDestroy() {
    if (!_body) return;
    for (Collider* c : std::vector<Collider*>(_colliders)) c->AttachTo(nullptr);
    _world->RemoveBody(*this);
    _world->Box2D().DestroyBody(_body);
    _body = nullptr;
    _world->DeliverNotices();
}

void RigidBody::ForgetWorld() {
    _body = nullptr;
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
    if (_body->GetType() != type) _body->SetType(type);
    _body->SetGravityScale(s.gravityScale);
    _body->SetLinearDamping(s.linearDamping);
    _body->SetAngularDamping(s.angularDamping);
    _body->SetBullet(s.bullet);
    _body->SetSleepingAllowed(s.canSleep);
    _body->SetFixedRotation(s.freezeRotation);
    _body->SetEnabled(s.simulated && s.active);
    UpdateMass();
    // A sleeping body would carry on as it was; a new mass or gravity must be felt.
    if (_body->IsEnabled()) _body->SetAwake(true);
}

void RigidBody::UpdateMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // Shapes give the centre and the spread of mass; the Mass field sets how much there is.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    const float mass = std::max(Mass, 1e-4f);
    const float centreSq = b2Dot(data.center, data.center);
    const float centralInertia = data.I - data.mass * centreSq;
    const float ratio = data.mass > 0 ? mass / data.mass : 0;
    data.I = centralInertia * ratio + mass * centreSq;
    data.mass = mass;
    _body->SetMassData(&data);
}

void RigidBody::AttachCollider(Collider& collider) { _colliders.push_back(&collider); }
void RigidBody::DetachCollider(Collider& collider) { std::erase(_colliders, &collider); }

void RigidBody::SyncFromTransform() {
    ApplySettings();
    const Transform& t = Object().GetTransform();
    if (t.Version() == _writtenVersion) return;
    // Moved or turned by hand: teleport, keeping the velocity, and keep the angle continuous so
    // hinge angles do not jump by a turn.
    const float angle = _body->GetAngle();
    const float target = angle + ShortestTurn(angle, ToRadians(t.Angle()));
    _body->SetTransform(ToB2(t.Position2D()), target);
    _previous = _written = _body->GetTransform();
    _showingInterpolated = false;
    const glm::vec3 scale = t.LossyScale();
    if (scale != _scale) {
        _scale = scale;
        ++_scaleEpoch;
    }
    _writtenVersion = t.Version();
}

void RigidBody::BeforeStep(float dt) {
    _previous = _body->GetTransform();
    if (!_body->IsEnabled()) return;
    const bool dynamic = _body->GetType() == b2_dynamicBody;
    if (_hasMovePosition) {
        _savedVelocity = _body->GetLinearVelocity();
        b2Vec2 v = (1.0f / dt) * (_movePosition - _body->GetPosition());
        // Undo in advance what the solver's gravity and damping will do to this velocity.
        if (dynamic) v = (1.0f + dt * LinearDamping) * v - (dt * GravityScale) * _world->Box2D().GetGravity();
        _body->SetLinearVelocity(v);
    }
    if (_hasMoveRotation) {
        _savedAngularVelocity = _body->GetAngularVelocity();
        float w = ShortestTurn(_body->GetAngle(), _moveAngle) / dt;
        if (dynamic) w *= 1.0f + dt * AngularDamping;
        _body->SetAngularVelocity(w);
    }
    if (_hasMovePosition || _hasMoveRotation) _body->SetAwake(true);
    if (FreezeX || FreezeY) {
        _frozenPosition = _body->GetPosition();
        b2Vec2 v = _body->GetLinearVelocity();
        if (FreezeX) v.x = 0;
        if (FreezeY) v.y = 0;
        _body->SetLinearVelocity(v);
    }
}

void RigidBody::AfterStep() {
    if (_hasMovePosition) _body->SetLinearVelocity(_savedVelocity);
    if (_hasMoveRotation) {
        _body->SetAngularVelocity(_savedAngularVelocity);
        // Box2D turns a body at most a quarter turn per step; the rest of a bigger move is a jump.
        const float left = ShortestTurn(_body->GetAngle(), _moveAngle);
        if (std::abs(left) > 1e-4f) _body->SetTransform(_body->GetPosition(), _body->GetAngle() + left);
    }
    _hasMovePosition = _hasMoveRotation = false;
    if ((FreezeX || FreezeY) && _body->IsEnabled()) {
        b2Vec2 p = _body->GetPosition();
        b2Vec2 v = _body->GetLinearVelocity();
        if (FreezeX) p.x = _frozenPosition.x, v.x = 0;
        if (FreezeY) p.y = _frozenPosition.y, v.y = 0;
        _body->SetTransform(p, _body->GetAngle());
        _body->SetLinearVelocity(v);
    }
    // A body that slept through the step, or came to rest, has not moved: its transform is right.
    const b2Transform& now = _body->GetTransform();
    if (!_showingInterpolated && now.p == _written.p && now.q.s == _written.q.s && now.q.c == _written.q.c &&
        Object().GetTransform().Version() == _writtenVersion)
        return;
    WriteTransform(now);
    _showingInterpolated = false;
}

void RigidBody::WriteTransform(const b2Transform& pose) {
    _written = pose;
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
    if (!Interpolate || !_body->IsEnabled() || !_body->IsAwake()) return;
    const b2Transform now = _body->GetTransform();
    const b2Vec2 p = (1.0f - alpha) * _previous.p + alpha * now.p;
    const float from = _previous.q.GetAngle();
    const float angle = from + alpha * ShortestTurn(from, now.q.GetAngle());
    WriteTransform(b2Transform(p, b2Rot(angle)));
    _showingInterpolated = true;
}

void RigidBody::ShowTruePose() {
    if (!_showingInterpolated) return;
    WriteTransform(_body->GetTransform());
    _showingInterpolated = false;
}

glm::vec2 RigidBody::Position() const { return _body ? ToGlm(_body->GetPosition()) : Object().GetTransform().Position2D(); }
float RigidBody::Rotation() const { return _body ? ToDegrees(_body->GetAngle()) : Object().GetTransform().Angle(); }

void RigidBody::SetPosition(glm::vec2 position) {
    if (!_body) return;
    _body->SetTransform(ToB2(position), _body->GetAngle());
    _previous = _body->GetTransform();
    WriteTransform(_body->GetTransform());
}

void RigidBody::SetRotation(float degrees) {
    if (!_body) return;
    _body->SetTransform(_body->GetPosition(), ToRadians(degrees));
    _previous = _body->GetTransform();
    WriteTransform(_body->GetTransform());
}

glm::vec2 RigidBody::Velocity() const { return _body ? ToGlm(_body->GetLinearVelocity()) : glm::vec2(0); }
void RigidBody::SetVelocity(glm::vec2 velocity) {
    if (_body) _body->SetLinearVelocity(ToB2(velocity));
}
float RigidBody::AngularVelocity() const { return _body ? ToDegrees(_body->GetAngularVelocity()) : 0; }
void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (_body) _body->SetAngularVelocity(ToRadians(degreesPerSecond));
}
float RigidBody::GetMass() const { return _body ? _body->GetMass() : Mass; }
float RigidBody::Inertia() const { return _body ? _body->GetInertia() : 0; }
glm::vec2 RigidBody::WorldCenterOfMass() const { return _body ? ToGlm(_body->GetWorldCenter()) : Position(); }
glm::vec2 RigidBody::GetPointVelocity(glm::vec2 worldPoint) const {
    return _body ? ToGlm(_body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : glm::vec2(0);
}

void RigidBody::MovePosition(glm::vec2 position) {
    _movePosition = ToB2(position);
    _hasMovePosition = true;
}

void RigidBody::MoveRotation(float degrees) {
    _moveAngle = ToRadians(degrees);
    _hasMoveRotation = true;
}

void RigidBody::AddForce(glm::vec2 force) {
    if (_body) _body->ApplyForceToCenter(ToB2(force), true);
}
void RigidBody::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint) {
    if (_body) _body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}
void RigidBody::AddImpulse(glm::vec2 impulse) {
    if (_body) _body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}
void RigidBody::AddImpulseAtPosition(glm::vec2 impulse, glm::vec2 worldPoint) {
    if (_body) _body->ApplyLinearImpulse(ToB2(impulse), ToB2(worldPoint), true);
}
void RigidBody::AddTorque(float torque) {
    if (_body) _body->ApplyTorque(torque, true);
}
void RigidBody::AddTorqueImpulse(float impulse) {
    if (_body) _body->ApplyAngularImpulse(impulse, true);
}
void RigidBody::WakeUp() {
    if (_body) _body->SetAwake(true);
}
void RigidBody::Sleep() {
    if (_body) _body->SetAwake(false);
}
bool RigidBody::IsSleeping() const { return _body && !_body->IsAwake(); }

}  // namespace ka
