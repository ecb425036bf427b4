#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/physics/PhysicsMath.h"

namespace ka {

class PhysicsWorld;
class RigidBody;
namespace internal {
struct Shapes;
}

struct Bounds2D {
    glm::vec2 Min{0, 0};
    glm::vec2 Max{0, 0};
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    glm::vec2 Size() const { return Max - Min; }
};

// The shapes of one collider, as fixtures of the nearest body at or above its object, or of a
// static body of its own. Sizes are in the object's local units; its world scale (a mirror too)
// is applied when the shapes are built, and a change of it rebuilds them.
class Collider : public Component {
public:
    bool IsTrigger = false;
    glm::vec2 Offset{0, 0};
    float Friction = 0.4f;
    float Bounciness = 0;
    float Density = 1;

    static void Declare(Fields<Collider>& fields);
    Collider();
    ~Collider() override;

    RigidBody* AttachedRigidBody() const { return _rigidBody; }
    // World-space box around the shapes (empty at the object's position while switched off).
    // Both see fields and transforms changed since the last step.
    Bounds2D Bounds() const;
    bool OverlapPoint(glm::vec2 worldPoint) const;
    // The Box2D side, for the physics classes and their tests (engine/physics/internal/Shapes.h).
    internal::Shapes& Internal() const { return *_internal; }

protected:
    // Receives the shapes in the collider's local space; they land in the body's frame.
    class ShapeSink {
    public:
        ShapeSink(Collider& owner, const Affine2& toBody) : _owner(owner), _toBody(toBody) {}
        void Polygon(const glm::vec2* points, int count);
        // The radius is in local units and grows with the larger scale, or is taken as it is.
        void Circle(glm::vec2 center, float radius, bool scaleRadius = true);
        glm::vec2 Scale() const { return {glm::length(_toBody.x), glm::length(_toBody.y)}; }

    private:
        Collider& _owner;
        const Affine2& _toBody;
    };

    virtual void BuildShapes(ShapeSink& sink) const = 0;
    // Whether the type's own shape fields differ from the last build, and taking note of them.
    virtual bool ShapeChanged() const = 0;
    virtual void RememberShape() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    // Compared bit for bit before every step, like the body's settings.
    struct Material {
        glm::vec2 offset;
        float friction, bounciness, density;
        bool trigger;
        bool unused[3] = {};  // no padding left for memcmp to read
        bool operator==(const Material& o) const { return std::memcmp(this, &o, sizeof(Material)) == 0; }
    };
    static_assert(sizeof(Material) == 24, "Material must have no padding");

    Material CurrentMaterial() const { return {Offset, Friction, Bounciness, Density, IsTrigger}; }
    void Attach();
    void Detach();
    void AttachTo(RigidBody* body);  // drops the old fixtures and builds on the new body
    void Rebuild();
    void DestroyFixtures();
    void DropFixturesForRebuild();
    // Box2D looks at a pair only while one of its bodies is awake, and a bodiless collider never
    // is: when it moves or changes, the bodies it touched (they may be out now) and those its new
    // shapes reach (they may be in) are woken.
    void WakeTouching();
    void WakeOverlapping();
    void SyncFromTransform();
    void Refilter();
    void PlaceStaticBody();
    Affine2 ToBodyFrame() const;
    void ForgetWorld();
    void MarkSynced();
    void CatchUp() const;

    PhysicsWorld* _world = nullptr;
    RigidBody* _rigidBody = nullptr;
    std::unique_ptr<internal::Shapes> _internal;
    Material _builtMaterial{};
    Affine2 _builtFrame{};
    uint64_t _syncedVersion = UINT64_MAX;
};

}  // namespace ka
