#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/Signal.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/SimulationMode.h"

namespace ka {

class Collider;
class Engine;
class Joint;
class RigidBody;
class SceneObject;
namespace internal {
struct World;
}

template <>
struct EnumNames<SimulationMode> {
    static constexpr std::array<std::pair<SimulationMode, const char*>, 2> Values{
        {{SimulationMode::FixedUpdate, "FixedUpdate"}, {SimulationMode::Script, "Script"}}};
};

// The physics subsystem: owns the Box2D world, keeps bodies and transforms in step, and hands out
// contact notices after each step. The composition root (or a test) puts one in the engine:
// engine.Emplace<PhysicsWorld>(); components find it with Context().Find<PhysicsWorld>().
class PhysicsWorld : public Subsystem {
public:
    // The layer names and the collision matrix of the engine's physics.json.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);
    SimulationMode Mode() const { return _mode; }
    void SetMode(SimulationMode mode) { _mode = mode; }
    int VelocityIterations() const { return _velocityIterations; }
    int PositionIterations() const { return _positionIterations; }
    void SetIterations(int velocity, int position);
    CollisionMatrix& Matrix() { return _matrix; }
    // Re-applies the matrix to every fixture, after Matrix() was changed by hand.
    void RefilterAll();
    // One pair of colliders that never meets (Physics::IgnoreCollision), or meets again.
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;

    // One step of dt whatever the mode: hand moves in, solve, poses out, breaks, notices.
    void Step(float dt);
    // Pushes transforms moved by hand (and changed fields) into Box2D; queries call it first.
    void SyncTransforms();

    void SetDebugDraw(bool on) { _debugDraw = on; }
    bool DebugDrawEnabled() const { return _debugDraw; }
    // The shapes and joints as of the last Render, when debug drawing is on.
    const std::vector<DebugLine>& DebugLines() const;
    // Hands the outlines to `line`, one segment at a time, as the renderer's world overlay wants
    // them: `asked` (a camera's DebugPhysics) switches debug drawing on.
    void DrawOutlines(bool asked, const std::function<void(glm::vec2 a, glm::vec2 b, Color tint)>& line);

    // Raised after a joint broke and was removed.
    Signal<Joint&> JointBroken;
    // A body whose step leaves a number of it no number (a NaN, an infinity) is put back where it
    // last was, at rest, and logged once. One that goes so again at once, three steps in a row,
    // is raised here with its object after the step, for the game to remove (its items delete
    // themselves); with no listener the body is switched off (Simulated false).
    Signal<SceneObject&> BodyLost;

    void FixedStep(float dt) override;
    void LateUpdate() override;
    void Render() override;

    bool IsStepping() const;
    // The Box2D side, for the physics classes and their tests (engine/physics/internal/World.h).
    internal::World& Internal() const { return *_internal; }

private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    friend struct internal::World;

    enum class NoticeKind { CollisionEnter, TriggerEnter, TriggerExit };
    struct Notice {
        NoticeKind kind;
        Collision2D collision;  // ThisCollider/OtherCollider name the two sides for every kind
    };
    // Touching fixture pairs of two colliders. A trigger pair at 0 is one whose shapes were
    // rebuilt: its leave waits for the next step to tell whether the new shapes still overlap.
    struct Pair {
        Collider* a;
        Collider* b;
        int touching;
        bool trigger;
    };
    struct IgnoredPair {
        Ref<Collider> a;
        Ref<Collider> b;
    };

    void AddBody(RigidBody& body) { _bodies.push_back(&body); }
    void RemoveBody(RigidBody& body);
    void AddCollider(Collider& collider) { _colliders.push_back(&collider); }
    void RemoveCollider(Collider& collider);
    void AddJoint(Joint& joint) { _joints.push_back(&joint); }
    void RemoveJoint(Joint& joint);

    void ForgetIgnored(const Collider& collider);
    void OnLayerChanged(SceneObject& object);

    // Notices raised outside a step (a collider switched off) are handed out at once.
    void DeliverNotices();
    void Deliver(const Notice& notice);
    void DeliverToSide(Collider& self, NoticeKind kind, const Collision2D& collision, Collider& other);
    void SyncCollidersAndJoints();
    void BreakJoints(float dt);
    void SleepStillIslands();
    void LoseBodies();

    // Whether a listener on either side's object (or its body's object) would hear of a pair.
    static bool Heard(const Collider& a, const Collider& b);
    // Counts touching fixture pairs of two colliders; true when the pair began or ended. A trigger
    // pair that a rebuild ends is held at 0 instead, and taken up again without a notice.
    bool CountPair(Collider* a, Collider* b, bool trigger, int delta, bool hold = false);
    // Raises the leaves of held pairs, at `at` in the notices; only those of `collider` if given.
    void LeaveHeldPairs(size_t at, const Collider* collider = nullptr);
    static Notice TriggerExit(Collider* a, Collider* b);
    // Box2D took the joint with a body it destroyed.
    static void ForgetBox2DJoint(Joint& joint);

    std::unique_ptr<internal::World> _internal;
    CollisionMatrix _matrix;
    SimulationMode _mode = SimulationMode::FixedUpdate;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    std::vector<RigidBody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<Joint*> _joints;
    std::vector<Joint*> _breaking;
    std::vector<Ref<RigidBody>> _lost;
    std::vector<Notice> _notices;
    std::vector<Pair> _pairs;
    std::vector<IgnoredPair> _ignored;
    bool _debugDraw = false;
    bool _delivering = false;
    const Collider* _rebuilding = nullptr;  // whose fixtures are being dropped to be built anew
    Engine& _engine;
    int _layerListener = 0;
    // Islands are looked over for sleep a few times a second, not every step.
    static constexpr int SleepWalkInterval = 10;
    static constexpr int FullContinuousUpTo = 100;  // awake bodies
    int _stepsSinceSleepWalk = 0;
    uint64_t _islandWalk = 0;
    std::vector<RigidBody*> _island;
    std::vector<RigidBody*> _islandStack;
};

// The contact filter asks this of every candidate pair in every step: defined here so that it
// is inlined into the filter, as it was before the filter moved into physics/internal.
inline bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    return std::any_of(_ignored.begin(), _ignored.end(), [a, b](const IgnoredPair& p) {
        return (p.a == a && p.b == b) || (p.a == b && p.b == a);
    });
}

}  // namespace ka
