#include "engine/physics/CircleCollider.h"

namespace ka {

void CircleCollider::Declare(Fields<CircleCollider>& fields) { fields.Field("Radius", &CircleCollider::Radius); }

}  // namespace ka
