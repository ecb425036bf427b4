// The two upper legs are the limbs the walking and sitting clips move: each physics step they take
// their targets from the body's TargetRotationTopleg and TargetRotationTopleg2, and turn to them.
#include <cmath>

#include "engine/anim/Animator.h"
#include "BodiesFixture.h"

namespace {

using bodytests::BodiesFixture;

class UpperLegTargets : public BodiesFixture {};

TEST_F(UpperLegTargets, TheUpperLegsFollowTheBodysTwoLegTargets) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    Frames(1);
    // The clips write these fields every frame; with the animator off the test writes them instead.
    body->GetComponent<ka::Animator>()->SetEnabled(false);
    body->TargetRotationTopleg = 35;
    body->TargetRotationTopleg2 = -35;
    Frames(2);
    EXPECT_FLOAT_EQ(Limb(*body, "TopLeg").TargetRotation, 35);
    EXPECT_FLOAT_EQ(Limb(*body, "TopLeg (1)").TargetRotation, -35);
    EXPECT_FLOAT_EQ(Limb(*body, "LowLeg").TargetRotation, 0) << "the other limbs keep their own targets";
    Seconds(0.5f);
    EXPECT_LT(std::abs(std::remainder(Limb(*body, "TopLeg").Body->Rotation() - 35, 360.0f)), 8.0f);
    EXPECT_LT(std::abs(std::remainder(Limb(*body, "TopLeg (1)").Body->Rotation() + 35, 360.0f)), 8.0f);
}

}  // namespace
