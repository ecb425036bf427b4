/*
 * A box becomes four corners at plus and minus half of Size around the local origin; the sink
 * applies offset and world scale afterwards.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/core/reflection/Register.h"

#include "engine/physics/PhysicsLimits.h"

namespace ka {

void BoxCollider::Declare(Fields<BoxCollider>& fields) { fields.Field("Size", &BoxCollider::Size, limits::ShapeSize); }

void BoxCollider::BuildShapes(ShapeSink& sink) const {
    const glm::vec2 h = Size * 0.5f;
    const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    sink.Polygon(corners, 4);
}

}  // namespace ka
