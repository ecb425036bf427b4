#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace ka {

void CapsuleCollider::Declare(Fields<CapsuleCollider>& fields) {
    fields.Field("Size", &CapsuleCollider::Size).Field("Direction", &CapsuleCollider::Direction);
}
KA_COMPONENT(CapsuleCollider, Collider);

void CapsuleCollider::BuildShapes(ShapeSink& sink) const {
    const bool vertical = Direction == CapsuleDirection::Vertical;
    const float across = vertical ? Size.x : Size.y;
    const float along = vertical ? Size.y : Size.x;
    const float radius = across * 0.5f;
    const float half = std::max(0.0f, along - across) * 0.5f;
    const glm::vec2 axis = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
    const glm::vec2 side = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
    if (half > 0) {
        const glm::vec2 corners[4] = {-axis * half - side * radius, -axis * half + side * radius,
                                      axis * half + side * radius, axis * half - side * radius};
        sink.Polygon(corners, 4);
    }
    sink.Circle(axis * half, radius);
    if (half > 0) sink.Circle(-axis * half, radius);
}

}  // namespace ka
