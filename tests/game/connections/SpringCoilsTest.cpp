// A spring's picture keeps its number of coils while it works: stretched, the coils open out;
// squeezed, they close up, so its line lays the same stretch of picture over any length.
#include <algorithm>

#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "game/connections/ConnectionsFixture.h"

namespace {

class SpringCoils : public testsupport::ConnectionsFixture {};

TEST_F(SpringCoils, TheSpringsPictureKeepsItsCoilsAtEveryLengthItWorksThrough) {
    Frozen("Plank", {0, 5.8f});
    ka::SceneObject* crate = Spawn("Crate", {0, 2.5f});
    TapElement("Top/Pause");
    Press("Spring");
    game::Merge* spring = Connect({0, 5.8f}, {0, 2.8f});
    ASSERT_NE(spring, nullptr);
    const ka::LineRenderer& line = *spring->GetComponent<ka::LineRenderer>();
    const float coils = line.TexelsPerUnit * 3;  // texels laid over the whole line at its rest length
    TapElement("Top/Play");
    crate->GetComponent<ka::RigidBody>()->SetVelocity({0, -3});  // pulled down and let go
    float shortest = 10, longest = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Frames(1);
        const float length = glm::distance(glm::vec2(spring->StartPosition()), glm::vec2(spring->EndPosition()));
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        ASSERT_NEAR(line.TexelsPerUnit * length, coils, coils * 1e-3f) << "frame " << frame << ", length " << length;
    }
    EXPECT_LT(shortest, 2.97f) << "it was squeezed";
    EXPECT_GT(longest, 3.1f) << "and stretched";
}

}  // namespace
