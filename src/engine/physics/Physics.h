#pragma once
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"

namespace ka {

class Collider;

struct RaycastHit2D {
    Collider* HitCollider = nullptr;  // valid until the end of the frame
    glm::vec2 Point{0, 0};
    glm::vec2 Normal{0, 0};
    float Distance = 0;
    float Fraction = 0;  // of the ray's length; 0 for an unlimited ray
};

// Questions to the world of the current PhysicsWorld. Masks are layer bits (Layers::Bit). Triggers
// are found like any other collider; switched-off colliders are not. Transforms moved by hand
// are taken into account, even while the world stands still.
class Physics {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    // A ray of no length or no direction is a point probe.
    static std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance = Unlimited,
                                               int layerMask = Layers::DefaultQueryMask);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = Unlimited,
                                                int layerMask = Layers::DefaultQueryMask);  // nearest first
    static Collider* OverlapPoint(glm::vec2 point, int layerMask = Layers::DefaultQueryMask);
    static std::vector<Collider*> OverlapPointAll(glm::vec2 point, int layerMask = Layers::DefaultQueryMask);
    static Collider* OverlapCircle(glm::vec2 center, float radius, int layerMask = Layers::DefaultQueryMask);
    static std::vector<Collider*> OverlapCircleAll(glm::vec2 center, float radius, int layerMask = Layers::DefaultQueryMask);
    static std::vector<Collider*> OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees,
                                             int layerMask = Layers::DefaultQueryMask);

    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool IsIgnoringCollision(const Collider& a, const Collider& b);
};

}  // namespace ka
