#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace ka {

class PhysicsWorld;
class RigidBody;

// A joint between the body of its object (the first body) and ConnectedBody (null: the world).
// It is built at the first step after it is switched on, so fields set right after AddComponent
// count; Rebuild() applies later changes to the fields read at build time. Anchors are in each
// object's local units, so a change of scale moves them with the shapes. Past BreakForce or
// BreakTorque after a step the joint is removed: it switches off and every Ref to it reads null.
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
    b2Joint* Box2D() const { return _joint; }

protected:
    struct Frame {
        b2Body* a;
        b2Body* b;
        b2Vec2 anchorA;  // world points
        b2Vec2 anchorB;
        bool mirrored;   // this object's scale mirrors, so its turns read the other way
    };
    virtual b2Joint* Create(b2World& world, const Frame& frame) = 0;
    // Copies the fields that may change while the joint lives; called before every step.
    virtual void Push() {}
    // Fills what every joint definition shares.
    void Fill(b2JointDef& def, const Frame& frame) const;
    // The distance at the first build when asked to, kept for every rebuild after.
    float ConfiguredDistance(bool automatic, float& distance, const Frame& frame);
    b2Joint* _joint = nullptr;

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
    bool _ownIsSecond = false;
};

}  // namespace ka
