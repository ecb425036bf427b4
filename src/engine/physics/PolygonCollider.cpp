#include "engine/physics/PolygonCollider.h"

namespace ka {

void PolygonCollider::Declare(Fields<PolygonCollider>& fields) { fields.Field("Points", &PolygonCollider::Points); }

}  // namespace ka
