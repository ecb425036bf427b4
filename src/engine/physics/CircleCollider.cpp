/*
 * Declares Radius with the same limits as other shape sizes; the header builds the circle.
 */
#include "engine/physics/CircleCollider.h"
#include "engine/core/reflection/Register.h"

#include "engine/physics/PhysicsLimits.h"

namespace ka {

void CircleCollider::Declare(Fields<CircleCollider>& fields) { fields.Field("Radius", &CircleCollider::Radius, limits::ShapeSize); }

}  // namespace ka
