/*
 * Runs the life of a joint whatever its kind: joining the world, building, updating, measuring its
 * load and breaking. Sync builds when nothing is built yet, builds again when a body's scale has
 * changed, and otherwise lets the subclass push its fields. Build turns the anchors into world
 * points and hands them to the subclass's Create. The flags for automatically configured values
 * outlive a rebuild, so those values are measured only once.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace ka {

void Joint::Declare(Fields<Joint>& fields) {
    fields.Field("ConnectedBody", &Joint::ConnectedBody)
        .Field("Anchor", &Joint::Anchor, InWorld)
        .Field("ConnectedAnchor", &Joint::ConnectedAnchor, InWorld)
        .Field("AutoConfigureConnectedAnchor", &Joint::AutoConfigureConnectedAnchor)
        .Field("EnableCollision", &Joint::EnableCollision)
        .Field("BreakForce", &Joint::BreakForce, limits::Strength)
        .Field("BreakTorque", &Joint::BreakTorque, limits::Strength)
        .Method("Rebuild", &Joint::Rebuild);
}

Joint::~Joint() { DestroyJoint(); }

void Joint::OnEnable() {
    if (_broken) return;
    _world = Context().Find<PhysicsWorld>();
    if (_world) _world->AddJoint(*this);
}

// The Box2D joint goes first, because DestroyJoint needs _world. Clearing _built makes the next
// enabling start with a new build.
void Joint::OnDisable() {
    DestroyJoint();
    if (_world) _world->RemoveJoint(*this);
    _world = nullptr;
    _built = false;
}

// Drops the pointers without destroying anything, so a later DestroyJoint does not reach into the
// world.
void Joint::ForgetWorld() {
    _joint = nullptr;
    _world = nullptr;
}

void Joint::DestroyJoint() {
    if (_joint && _world) _world->Box2D().DestroyJoint(_joint);
    _joint = nullptr;
}

// The new joint appears at the next Sync; until then Box2D() returns null.
void Joint::Rebuild() {
    DestroyJoint();
    _built = false;
}

void Joint::Sync() {
    if (!_built) {
        Build();
        return;
    }
    if (!_joint) return;  // a body it held was destroyed: the joint stays gone
    RigidBody* connected = _builtConnected.Get();
    // Local anchors were turned into body points under the old scale, so a new scale needs a new
    // joint.
    if (_bodyA->ScaleEpoch() != _epochA || (connected && connected->ScaleEpoch() != _epochB)) {
        DestroyJoint();
        Build();
        return;
    }
    Push();
}

void Joint::Build() {
    _bodyA = GetComponentInParent<RigidBody>();
    // Returning before _built is set is what makes the next Sync try again.
    if (!_bodyA || !_bodyA->Box2D()) return;  // tried again at the next step
    RigidBody* connected = ConnectedBody.Get();
    if (connected && !connected->Box2D()) return;
    const Transform& t = GetTransform();
    const glm::vec2 anchorA = glm::vec2(t.TransformPoint(glm::vec3(Anchor, 0)));
    // The connected anchor is stored in the other body's local space, so it follows that body;
    // with no body it stays a world point.
    if (AutoConfigureConnectedAnchor && !_anchorConfigured)
        ConnectedAnchor = connected ? glm::vec2(connected->GetTransform().InverseTransformPoint(glm::vec3(anchorA, 0))) : anchorA;
    _anchorConfigured = true;
    const glm::vec2 anchorB =
        connected ? glm::vec2(connected->GetTransform().TransformPoint(glm::vec3(ConnectedAnchor, 0))) : ConnectedAnchor;
    const glm::vec3 scale = t.LossyScale();
    // Scale (-1, 1) mirrors, but (-1, -1) is only a half turn: its product is positive.
    const Frame frame{_bodyA->Box2D(), connected ? connected->Box2D() : &_world->Ground(), ToB2(anchorA), ToB2(anchorB),
                      scale.x * scale.y < 0};
    _joint = Create(_world->Box2D(), frame);
    // Create may put the bodies in either order, and the reaction getters need to know which for
    // their sign.
    _ownIsSecond = _joint && _joint->GetBodyB() == frame.a;
    _builtConnected = connected;
    _epochA = _bodyA->ScaleEpoch();
    _epochB = connected ? connected->ScaleEpoch() : 0;
    _built = true;
    if (_joint) Push();
}

void Joint::Fill(b2JointDef& def, const Frame& frame) const {
    def.bodyA = frame.a;
    def.bodyB = frame.b;
    def.collideConnected = EnableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
}

float Joint::ConfiguredDistance(bool automatic, float& distance, const Frame& frame) {
    // Writes through to the caller's field. The flag is set in manual mode too, so a distance set
    // by hand is never measured over later.
    if (automatic && !_distanceConfigured) distance = b2Distance(frame.anchorA, frame.anchorB);
    _distanceConfigured = true;
    return distance;
}

// Box2D reports what the joint does to its second body; ours is usually the first.
glm::vec2 Joint::ReactionForce() const {
    if (!_joint) return glm::vec2(0);
    // Box2D keeps impulses; the inverse step turns them into forces, so a 0.02 second step
    // multiplies by 50.
    const glm::vec2 onSecond = ToGlm(_joint->GetReactionForce(1.0f / Context().Time().FixedDeltaTime()));
    return _ownIsSecond ? onSecond : -onSecond;
}

float Joint::ReactionTorque() const {
    if (!_joint) return 0;
    const float onSecond = _joint->GetReactionTorque(1.0f / Context().Time().FixedDeltaTime());
    return _ownIsSecond ? onSecond : -onSecond;
}

bool Joint::Exceeded(float invDt) const {
    if (!_joint) return false;
    // An infinite limit cannot be passed, so the reaction is not even computed.
    if (std::isfinite(BreakForce) && _joint->GetReactionForce(invDt).Length() > BreakForce) return true;
    return std::isfinite(BreakTorque) && std::abs(_joint->GetReactionTorque(invDt)) > BreakTorque;
}

// Returns true only for the call that breaks the joint. _broken is set before anything else, so
// OnEnable refuses to bring the joint back.
bool Joint::Break() {
    if (_broken || !_joint) return false;
    _broken = true;
    SetEnabled(false);
    EndLife();  // reads as gone at once; the component itself leaves its object at the end of the frame
    Destroy();
    return true;
}

}  // namespace ka
