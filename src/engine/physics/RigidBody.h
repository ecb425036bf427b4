#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"

namespace ka {

class Collider;
class PhysicsWorld;
namespace internal {
struct Body;
}

// One Box2D body. The fields are read again before every step, so changing them from code takes
// effect at the next step. Colliders at or below this object (up to the next body) are its shapes.
class RigidBody : public Component {
public:
    float Mass = 1;
    bool Simulated = true;   // off: the body takes no part in the world at all
    bool Kinematic = false;  // moved only by velocity and Move*, never pushed
    float GravityScale = 1;
    float LinearDamping = 0;
    float AngularDamping = 0.05f;
    bool FreezeX = false;
    bool FreezeY = false;
    bool FreezeRotation = false;
    bool Interpolate = true;   // drawn between the last two steps' poses rather than at the last
    bool Bullet = false;       // continuous collision always; on its own only while fast for its size
    bool CanSleep = true;

    static void Declare(Fields<RigidBody>& fields);
    RigidBody();
    ~RigidBody() override;

    glm::vec2 Position() const;
    void SetPosition(glm::vec2 position);  // a teleport of body and transform
    float Rotation() const;                // degrees, not wrapped
    void SetRotation(float degrees);
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float GetMass() const;
    float Inertia() const;
    glm::vec2 WorldCenterOfMass() const;
    glm::vec2 GetPointVelocity(glm::vec2 worldPoint) const;

    // Reach the pose during the next step by velocity, so contacts and joints still act on it.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    void AddForce(glm::vec2 force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint);
    void AddImpulse(glm::vec2 impulse);
    void AddImpulseAtPosition(glm::vec2 impulse, glm::vec2 worldPoint);
    void AddTorque(float torque);
    void AddTorqueImpulse(float impulse);
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    // The Box2D side, for the physics classes and their tests (engine/physics/internal/Body.h).
    internal::Body& Internal() const { return *reinterpret_cast<internal::Body*>(_internal); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    // Compared bit for bit before every step: a few word compares instead of a float compare per
    // field. Writing the same value again is no change; neither is a NaN kept as it was.
    struct Settings {
        float mass, gravityScale, linearDamping, angularDamping;
        bool simulated, kinematic, freezeRotation, bullet, canSleep, active;
        bool unused[2] = {};  // no padding left for memcmp to read
        bool operator==(const Settings& o) const { return std::memcmp(this, &o, sizeof(Settings)) == 0; }
    };
    static_assert(sizeof(Settings) == 24, "Settings must have no padding");

    Settings Current() const;
    void ApplySettings();
    void UpdateMass();
    void KeepInWorld();
    void SyncFromTransform();
    // True when the coming step needs continuous collision for this body.
    bool BeforeStep(float dt);
    bool NeedsContinuousCollision(float dt);
    void MeasureThickness();
    // True when the body has now been put back so many steps in a row that it is given up.
    bool AfterStep(float dt);
    void PutBack();
    void CountStillTime(float dt);
    // At rest for as long as Box2D waits before putting a body to sleep.
    bool ReadyToSleep() const;
    void Settle();
    bool Touching() const;
    void WriteTransform();  // the body's present pose
    // Sets the transform's draw offset to the pose `alpha` of the way from the previous step's
    // pose to the last one's.
    void ShowInterpolated(float alpha);
    void HideInterpolation();
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void ForgetWorld();

    // The Box2D side lives inside the component: the step reads it for every body, and one more
    // allocation would be one more cache miss per body per step.
    alignas(8) mutable std::byte _internal[96];
    PhysicsWorld* _world = nullptr;
    std::vector<Collider*> _colliders;
    Settings _applied{};
    bool _settingsApplied = false;
    bool _live = false;  // between OnEnable and OnDisable
    uint64_t _writtenVersion = UINT64_MAX;
    glm::vec3 _scale{1, 1, 1};
    bool _showingInterpolated = false;  // a draw offset is set on the transform

    float _thickness = 0;  // of the widest shape, in the body's frame
    // Pushed or moved by a script since the last step: not at rest whatever its speed, so the
    // engine neither slows its crawl nor puts its island to sleep (Box2D's own sleep still may).
    bool _driven = false;
    float _stillTime = 0;             // seconds within the sleep tolerances
    float _restAngle = 0;
    float _stretchTime = 0;
    uint64_t _islandWalk = 0;         // the last island walk that reached it
    static constexpr int StepsPutBackBeforeLost = 3;
    int _stepsPutBack = 0;  // in a row
    bool _putBackThisStep = false;
    bool _putBackLogged = false;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    float _moveAngle = 0;
    float _savedAngularVelocity = 0;
};

}  // namespace ka
