/*
 * Ties two anchors together with a Box2D distance joint whose minimum and maximum lengths do the
 * work. Create sets them up from the joint frame, and Push carries later field changes to the live
 * joint, calling a setter only where a value differs.
 */
#include "engine/physics/DistanceJoint.h"
#include "engine/core/reflection/Register.h"
#include "engine/physics/internal/Joint.h"

#include "engine/physics/PhysicsLimits.h"

namespace ka {

void DistanceJoint::Declare(Fields<DistanceJoint>& fields) {
    fields.Field("Distance", &DistanceJoint::Distance, limits::Distance)
        .Field("AutoConfigureDistance", &DistanceJoint::AutoConfigureDistance)
        .Field("MaxDistanceOnly", &DistanceJoint::MaxDistanceOnly);
}

internal::JointHandle* DistanceJoint::Create(const internal::JointFrame& frame) {
    b2DistanceJointDef def;
    internal::Fill(def, frame, *this);
    def.localAnchorA = frame.a->GetLocalPoint(frame.anchorA);
    def.localAnchorB = frame.b->GetLocalPoint(frame.anchorB);
    def.length = ConfiguredDistance(AutoConfigureDistance, Distance, frame);
    // A length of 3 gives the range 3 to 3 for a rod, or 0 to 3 for a rope.
    def.minLength = MaxDistanceOnly ? 0 : def.length;
    def.maxLength = def.length;
    return internal::Handle(frame.world.CreateJoint(&def));
}

void DistanceJoint::Push() {
    auto* joint = internal::Box2D<b2DistanceJoint>(_joint);
    // With no stiffness and min below max, Box2D solves only the limits: a rope.
    if (joint->GetMaxLength() != Distance) joint->SetMaxLength(Distance);
    if (joint->GetLength() != Distance) joint->SetLength(Distance);
    // Box2D raises a smaller minimum to b2_linearSlop, so comparing with 0 would find a difference
    // on each push.
    const float min = MaxDistanceOnly ? b2_linearSlop : Distance;
    if (joint->GetMinLength() != min) joint->SetMinLength(min);
}

}  // namespace ka
