// The needle answers every limb it enters before it first injects: put in where the arms hang in
// front of the torso, one syringe is one sticking and one injection for each of those limbs.
#include "engine/physics/Collider.h"
#include "SyringesFixture.h"

namespace {

using syringetests::emptying;
using syringetests::SyringesFixture;

class OverlappingLimbs : public SyringesFixture {};

TEST_F(OverlappingLimbs, ANeedleWhereLimbsOverlapInjectsOnceForEachOfThem) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    Frames(1);
    const glm::vec2 needle = At(*body, "TopArm");
    int entered = 0;
    for (const game::Muscle& limb : body->Muscles()) entered += limb.Collider->OverlapPoint(needle) ? 1 : 0;
    ASSERT_GE(entered, 2) << "the upper arm hangs in front of the torso";

    game::SyringeItem* syringe = SpawnSyringe("SyringeImmortality", needle);
    ASSERT_NE(syringe, nullptr);
    Seconds(1 + emptying + 0.2f);
    EXPECT_TRUE(syringe->IsInject());
    EXPECT_EQ(body->GetInjections().SyringeCount(), static_cast<size_t>(entered));
}

}  // namespace
