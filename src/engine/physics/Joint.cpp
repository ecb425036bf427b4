/*
 * Ties a joint component to its Box2D joint. Enabling only signs it up with the PhysicsWorld,
 * which later calls Sync: the first call builds the joint, a change in a held body's scale epoch
 * rebuilds it, and otherwise Push hands over the live fields. After a step the world asks
 * Exceeded, then calls Break on the joints that were too weak. _built means a build was settled,
 * not that a joint exists, so _joint has to be checked as well.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Body.h"
#include "engine/physics/internal/Box2DMath.h"
#include "engine/physics/internal/Joint.h"
#include "engine/physics/internal/World.h"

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

// The Box2D joint goes first, since DestroyJoint needs _world. Clearing _built makes the next
// enabling build afresh, while _anchorConfigured stays set, so the connected anchor is not
// measured again.
void Joint::OnDisable() {
    DestroyJoint();
    if (_world) _world->RemoveJoint(*this);
    _world = nullptr;
    _built = false;
}

// Called as the world is destroyed. Its Box2D joints go with it, so the pointers are only dropped,
// and the destructor later finds nothing to destroy.
void Joint::ForgetWorld() {
    _joint = nullptr;
    _world = nullptr;
}

void Joint::DestroyJoint() {
    if (_joint && _world) _world->Internal().box2d.DestroyJoint(internal::Box2D(_joint));
    _joint = nullptr;
}

// Makes nothing itself: the new joint comes with the next Sync, and until then the reactions read
// zero.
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
    // Box2D got its anchors at the scale the bodies had when the joint was built, so a new epoch
    // on either side makes them stale.
    if (_bodyA->Internal().scaleEpoch != _epochA || (connected && connected->Internal().scaleEpoch != _epochB)) {
        DestroyJoint();
        Build();
        return;
    }
    Push();
}

void Joint::Build() {
    _bodyA = GetComponentInParent<RigidBody>();
    if (!_bodyA || !_bodyA->Internal().box2d) return;  // tried again at the next step
    RigidBody* connected = ConnectedBody.Get();
    if (connected && !connected->Internal().box2d) return;
    const Transform& t = GetTransform();
    const glm::vec2 anchorA = glm::vec2(t.TransformPoint(glm::vec3(Anchor, 0)));
    // With the anchor at world (3, 0) and an unrotated, unscaled connected body at (5, 0), this
    // stores (-2, 0), which maps back to the same world point.
    if (AutoConfigureConnectedAnchor && !_anchorConfigured)
        ConnectedAnchor = connected ? glm::vec2(connected->GetTransform().InverseTransformPoint(glm::vec3(anchorA, 0))) : anchorA;
    // Set even when the automatic anchor is off, so switching it on after the first build changes
    // nothing.
    _anchorConfigured = true;
    const glm::vec2 anchorB =
        connected ? glm::vec2(connected->GetTransform().TransformPoint(glm::vec3(ConnectedAnchor, 0))) : ConnectedAnchor;
    // Set ahead of the check below, so that a refused joint is not tried again at every step.
    _built = true;
    if (!std::isfinite(anchorA.x) || !std::isfinite(anchorA.y) || !std::isfinite(anchorB.x) || !std::isfinite(anchorB.y) ||
        !SettingsFinite()) {
        // Box2D would take the NaN into both bodies and on through the whole machine.
        if (!_refusalLogged)
            LogWarning("physics: a " + TypeName() + " on \"" + Object().Path() +
                       "\" has an anchor, length or target that is no number and was not made");
        _refusalLogged = true;
        return;
    }
    const glm::vec3 scale = t.LossyScale();
    internal::World& world = _world->Internal();
    // The last value tells of mirroring: scale (-1, 1) gives a negative product, while (-1, -1) is
    // only a half turn and gives a positive one.
    const internal::JointFrame frame{world.box2d, _bodyA->Internal().box2d, connected ? connected->Internal().box2d : world.ground,
                                     ToB2(anchorA), ToB2(anchorB), scale.x * scale.y < 0};
    _joint = Create(frame);
    // Create may put our body second, which decides the sign of the reported reactions.
    _ownIsSecond = _joint && internal::Box2D(_joint)->GetBodyB() == frame.a;
    _builtConnected = connected;
    _epochA = _bodyA->Internal().scaleEpoch;
    _epochB = connected ? connected->Internal().scaleEpoch : 0;
    if (_joint) Push();
}

void internal::Fill(b2JointDef& def, const JointFrame& frame, const Joint& joint) {
    def.bodyA = frame.a;
    def.bodyB = frame.b;
    def.collideConnected = joint.EnableCollision;
    // This is the address of the Joint base, so it must be read back as a Joint, not as a derived
    // type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&joint);
}

// Writes the measured length into the caller's field: anchors at (0, 0) and (3, 4) give 5. Later
// calls return the field as it stands then.
float Joint::ConfiguredDistance(bool automatic, float& distance, const internal::JointFrame& frame) {
    if (automatic && !_distanceConfigured) distance = b2Distance(frame.anchorA, frame.anchorB);
    _distanceConfigured = true;
    return distance;
}

// Box2D reports what the joint does to its second body; ours is usually the first.
glm::vec2 Joint::ReactionForce() const {
    if (!_joint) return glm::vec2(0);
    // Box2D keeps impulses, so it wants the inverse step: an impulse of 2 over 0.02 seconds is a
    // force of 100.
    const glm::vec2 onSecond = ToGlm(internal::Box2D(_joint)->GetReactionForce(1.0f / Context().Time().FixedDeltaTime()));
    return _ownIsSecond ? onSecond : -onSecond;
}

float Joint::ReactionTorque() const {
    if (!_joint) return 0;
    const float onSecond = internal::Box2D(_joint)->GetReactionTorque(1.0f / Context().Time().FixedDeltaTime());
    return _ownIsSecond ? onSecond : -onSecond;
}

// Compares magnitudes, so the order of the bodies does not matter. An infinite limit never breaks.
bool Joint::Exceeded(float invDt) const {
    if (!_joint) return false;
    if (std::isfinite(BreakForce) && internal::Box2D(_joint)->GetReactionForce(invDt).Length() > BreakForce) return true;
    return std::isfinite(BreakTorque) && std::abs(internal::Box2D(_joint)->GetReactionTorque(invDt)) > BreakTorque;
}

bool Joint::Break() {
    // A listener told of an earlier break may have cost this joint its Box2D side; false then
    // keeps JointBroken from being raised for it.
    if (_broken || !_joint) return false;
    _broken = true;
    SetEnabled(false);
    EndLife();  // reads as gone at once; the component itself leaves its object at the end of the frame
    Destroy();
    return true;
}

}  // namespace ka
