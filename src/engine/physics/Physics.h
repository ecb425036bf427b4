#pragma once
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/Layers.h"

namespace ka {

class Collider;

struct RaycastHit2D {
    Collider* HitCollider = nullptr;  // valid until the end of the frame
    glm::vec2 Point{0, 0};
    glm::vec2 Normal{0, 0};
    float Distance = 0;
    float Fraction = 0;  // of the ray's length; 0 for an unlimited ray
};

class Engine;
class PhysicsWorld;

// Questions to an engine's physics world: Physics(Context()).Raycast(...). Masks are layer bits
// (Layers::Bit). Triggers are found like any other collider; switched-off colliders are not.
// Transforms moved by hand are taken into account, even while the world stands still. A question
// with no number in it (a NaN or an infinity for a point, direction, size or angle) finds nothing.
class Physics {
public:
    explicit Physics(const Engine& engine);
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    // A ray of no length or no direction is a point probe.
    std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance = Unlimited,
                                        int layerMask = Layers::DefaultQueryMask) const;
    std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = Unlimited,
                                         int layerMask = Layers::DefaultQueryMask) const;  // nearest first
    Collider* OverlapPoint(glm::vec2 point, int layerMask = Layers::DefaultQueryMask) const;
    std::vector<Collider*> OverlapPointAll(glm::vec2 point, int layerMask = Layers::DefaultQueryMask) const;
    Collider* OverlapCircle(glm::vec2 center, float radius, int layerMask = Layers::DefaultQueryMask) const;
    std::vector<Collider*> OverlapCircleAll(glm::vec2 center, float radius, int layerMask = Layers::DefaultQueryMask) const;
    std::vector<Collider*> OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees,
                                      int layerMask = Layers::DefaultQueryMask) const;

    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true) const;
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

private:
    PhysicsWorld* _world;  // none: every question finds nothing
};

}  // namespace ka
