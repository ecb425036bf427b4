/*
 * Registers the polygon's corner list with reflection, under the shared point limits.
 */
#include "engine/physics/PolygonCollider.h"
#include "engine/core/reflection/Register.h"

#include "engine/physics/PhysicsLimits.h"

namespace ka {

// _builtPoints is left out: RememberShape copies it from Points.
void PolygonCollider::Declare(Fields<PolygonCollider>& fields) { fields.Field("Points", &PolygonCollider::Points, limits::ShapePoint); }

}  // namespace ka
