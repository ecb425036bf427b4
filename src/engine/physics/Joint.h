#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"

namespace ka {

class PhysicsWorld;
class RigidBody;
namespace internal {
struct JointFrame;
struct JointHandle;
}

// A joint between the body of its object (the first body) and ConnectedBody (null: the world).
// It is built at the first step after it is switched on, so fields set right after AddComponent
// count; Rebuild() applies later changes to the fields read at build time. Anchors are in each
// object's local units, so a change of scale moves them with the shapes. Past BreakForce or
// BreakTorque after a step the joint is removed: it switches off and every Ref to it reads null.
// One whose anchors come out as no number (a NaN, an infinity) is not made, and logged once;
// Rebuild() tries again.
class Joint : public Component {
public:
    Ref<RigidBody> ConnectedBody;
    glm::vec2 Anchor{0, 0};           // in this object's local space
    glm::vec2 ConnectedAnchor{0, 0};  // in the connected object's local space (world if none)
    bool AutoConfigureConnectedAnchor = true;  // at the first build: where Anchor is right then
    bool EnableCollision = false;
    float BreakForce = std::numeric_limits<float>::infinity();
    float BreakTorque = std::numeric_limits<float>::infinity();

    static void Declare(Fields<Joint>& fields);
    ~Joint() override;

    RigidBody* AttachedRigidBody() const { return _bodyA; }
    // What the joint did to this object's body over the last fixed step.
    glm::vec2 ReactionForce() const;
    float ReactionTorque() const;
    bool IsBroken() const { return _broken; }
    void Rebuild();
    // The Box2D side, for the physics classes and their tests (engine/physics/internal/Joint.h).
    internal::JointHandle* Internal() const { return _joint; }

protected:
    // Each type's own Box2D joint between the frame's bodies (null: none could be made).
    virtual internal::JointHandle* Create(const internal::JointFrame& frame) = 0;
    // Copies the fields that may change while the joint lives; called before every step.
    virtual void Push() {}
    // Whether the type's own lengths and targets are numbers: a joint with one that is not is
    // refused when it would be built.
    virtual bool SettingsFinite() const { return true; }
    // The distance at the first build when asked to, kept for every rebuild after.
    float ConfiguredDistance(bool automatic, float& distance, const internal::JointFrame& frame);
    internal::JointHandle* _joint = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Sync();
    void Build();
    void DestroyJoint();
    bool Exceeded(float invDt) const;
    bool Break();
    void Box2DJointGone() { _joint = nullptr; }
    void ForgetWorld();

    PhysicsWorld* _world = nullptr;
    RigidBody* _bodyA = nullptr;
    Ref<RigidBody> _builtConnected;
    uint64_t _epochA = 0;
    uint64_t _epochB = 0;
    bool _built = false;
    bool _anchorConfigured = false;
    bool _distanceConfigured = false;
    bool _broken = false;
    bool _refusalLogged = false;
    bool _ownIsSecond = false;
};

}  // namespace ka
