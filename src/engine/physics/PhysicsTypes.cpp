/*
 * Enters the physics components in a TypeRegistry, each with its direct base and a name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/TargetJoint.h"
#include "engine/physics/WheelJoint.h"
#include "engine/core/reflection/Register.h"

namespace ka {

// Each base stands ahead of the types derived from it: Collider before the colliders, Joint before
// the joints. The names are written out by hand, so renaming a class does not change the name it
// is registered under. A new component needs its own line here and its header above.
void RegisterPhysicsTypes(TypeRegistry& types) {
    RegisterComponent<Collider, Component>(types, "Collider");
    RegisterComponent<BoxCollider, Collider>(types, "BoxCollider");
    RegisterComponent<CapsuleCollider, Collider>(types, "CapsuleCollider");
    RegisterComponent<CircleCollider, Collider>(types, "CircleCollider");
    // Create is pure virtual, so no bare Joint can be made; the entry serves as the base of the
    // joints below.
    RegisterComponent<Joint, Component>(types, "Joint");
    RegisterComponent<DistanceJoint, Joint>(types, "DistanceJoint");
    RegisterComponent<FixedJoint, Joint>(types, "FixedJoint");
    RegisterComponent<HingeJoint, Joint>(types, "HingeJoint");
    RegisterComponent<PolygonCollider, Collider>(types, "PolygonCollider");
    RegisterComponent<RigidBody, Component>(types, "RigidBody");
    RegisterComponent<SpringJoint, Joint>(types, "SpringJoint");
    RegisterComponent<TargetJoint, Joint>(types, "TargetJoint");
    RegisterComponent<WheelJoint, Joint>(types, "WheelJoint");
}

}  // namespace ka
