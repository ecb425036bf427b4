#include "engine/physics/CircleCollider.h"
#include "engine/core/Register.h"

namespace ka {

void CircleCollider::Declare(Fields<CircleCollider>& fields) { fields.Field("Radius", &CircleCollider::Radius); }

}  // namespace ka
