/*
 * Builds a capsule as up to three fixtures: a middle polygon and a circle at each end of the
 * chosen axis. Lengths are measured at world scale, then divided back where the sink will scale
 * them again.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsLimits.h"

#include <algorithm>
#include "engine/core/reflection/Register.h"

namespace ka {

void CapsuleCollider::Declare(Fields<CapsuleCollider>& fields) {
    fields.Field("Size", &CapsuleCollider::Size, limits::ShapeSize).Field("Direction", &CapsuleCollider::Direction);
}

void CapsuleCollider::BuildShapes(ShapeSink& sink) const {
    // Worked out at world size, so an uneven scale stretches the middle and keeps the caps round.
    const bool vertical = Direction == CapsuleDirection::Vertical;
    // The floor keeps the divisions below finite when an object is scaled to zero.
    const glm::vec2 scale = glm::max(sink.Scale(), glm::vec2(1e-6f));
    const float acrossScale = vertical ? scale.x : scale.y;
    const float alongScale = vertical ? scale.y : scale.x;
    const float across = (vertical ? Size.x : Size.y) * acrossScale;
    const float along = (vertical ? Size.y : Size.x) * alongScale;
    const float radius = std::abs(across) * 0.5f;
    // Size (0.5, 1), vertical, at scale (1, 2) gives across 0.5 and along 2, so half is 1.5 * 0.5
    // / 2 = 0.375 local units.
    const float half = std::max(0.0f, std::abs(along) - std::abs(across)) * 0.5f / alongScale;
    const float side = radius / acrossScale;
    const glm::vec2 axis = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
    const glm::vec2 sideways = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
    if (half > 0) {
        const glm::vec2 corners[4] = {-axis * half - sideways * side, -axis * half + sideways * side,
                                      axis * half + sideways * side, axis * half - sideways * side};
        sink.Polygon(corners, 4);
    }
    // When half is 0 both caps would coincide, so one circle is the whole shape.
    sink.Circle(axis * half, radius, false);
    if (half > 0) sink.Circle(-axis * half, radius, false);
}

}  // namespace ka
