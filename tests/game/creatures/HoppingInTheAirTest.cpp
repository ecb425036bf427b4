// An animal hops whenever its pause is up, standing on something or not: one floating in the air
// kicks itself about on its own time all the same.
#include <vector>

#include "CreaturesFixture.h"

namespace {

using creaturetests::CreaturesFixture;

class HoppingInTheAir : public CreaturesFixture {};

TEST_F(HoppingInTheAir, AFloatingAnimalStillHopsEverySecond) {
    game::LivingItem* creature = SpawnCreature("SteadyHopper", {0, 8});
    ka::RigidBody& body = BodyOf(*creature);
    body.GravityScale = 0;  // nothing under it and nothing pulling it down onto anything
    std::vector<float> kicks;
    glm::vec2 before = body.Velocity();
    for (int frame = 0; frame < static_cast<int>(3.5f * 60); ++frame) {
        Frames(1);
        const glm::vec2 now = body.Velocity();
        if (glm::length(now - before) > 1.5f) kicks.push_back(static_cast<float>(Time().GameTime()));
        before = now;
    }
    ASSERT_GE(kicks.size(), 2u) << "a pace of one second, and at most one in fifty picks no direction";
    for (size_t i = 1; i < kicks.size(); ++i) EXPECT_GE(kicks[i] - kicks[i - 1], 0.95f) << "kick " << i;
    EXPECT_GT(body.GetTransform().Position2D().y, 3) << "it never came down to anything";
}

}  // namespace
