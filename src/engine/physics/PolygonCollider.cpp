#include "engine/physics/PolygonCollider.h"
#include "engine/core/Register.h"

namespace ka {

void PolygonCollider::Declare(Fields<PolygonCollider>& fields) { fields.Field("Points", &PolygonCollider::Points); }

}  // namespace ka
