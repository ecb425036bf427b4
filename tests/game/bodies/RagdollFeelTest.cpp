/*
 * Lets whole bodies stand, fall and pile up for seconds at a time and checks that they stay in one
 * piece and come to rest. Conditions that must hold throughout are sampled inside the loops, while
 * rest and position are judged after the last wait. The margins are loose because the outcome
 * comes from the simulation and not from a formula.
 */
#include <vector>

#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;

class Feel : public BodiesFixture {
protected:
    // Takes the linear speed of the fastest limb, so one twitching limb is enough to fail a rest
    // check. Spin is not counted, and a body without limbs gives 0.
    static float Speed(const game::RagdollItem& body) {
        float fastest = 0;
        for (const game::Muscle& limb : body.Muscles()) fastest = std::max(fastest, glm::length(limb.Body->Velocity()));
        return fastest;
    }
};

TEST_F(Feel, AHumanOnTheGroundStandsAMinuteWithItsHeadAboveItsHips) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    for (int second = 0; second < 60; ++second) {
        // Six samples of ten frames make up one counted second, so a fall followed by a recovery
        // is still caught.
        for (int i = 0; i < 6; ++i) {
            Frames(10);
            ASSERT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y + 0.6f) << "at " << second << " s";
        }
    }
    EXPECT_NEAR(At(*body, "BodyCenter").x, 0, 0.3f) << "it stands where it was put";
    EXPECT_LT(Speed(*body), 0.05f) << "standing still, no jitter";
}

// From five units up it lands on its feet or lies down, whole, and comes to rest.
TEST_F(Feel, DroppedFromFiveUnitsItLandsWholeAndComesToRest) {
    for (const float tilt : {0.0f, 60.0f}) {
        // Both bodies stay in the scene, so the upright one goes to x -4 and the tilted one to x 4
        // to keep them apart.
        ka::SceneObject* object = Spawn("Human", {tilt == 0 ? -4.0f : 4.0f, 5}, tilt);
        testsupport::LiveRef<game::RagdollItem> body = object->GetComponent<game::RagdollItem>();
        Frames(1);
        // Forty waits of 0.1 s watch the fall and the landing for four seconds, as limbs pulled
        // apart briefly could be back together by the end.
        for (int i = 0; i < 40; ++i) {
            Seconds(0.1f);
            ASSERT_LT(Spread(*body), 1.2f) << "limbs flying apart, tilt " << tilt;
        }
        Seconds(2);
        EXPECT_EQ(SeveredLimbs(*body), 0) << tilt;
        EXPECT_LT(Speed(*body), 0.1f) << "at rest, tilt " << tilt;
        EXPECT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y) << "back on its feet, tilt " << tilt;
        for (const game::Muscle& limb : body->Muscles()) EXPECT_GT(limb.Collider->Bounds().Min.y, -0.05f);
    }
}

TEST_F(Feel, FiftyHumansInAHeapSettleWithoutLosingALimb) {
    std::vector<testsupport::LiveRef<game::RagdollItem>> bodies;
    for (int i = 0; i < 50; ++i) {
        // Five columns 1.2 apart and ten rows 1.9 apart. Body 7 is in column 2, row 1, which puts
        // it at (-0.1, 2.9).
        const glm::vec2 at{-2.5f + (i % 5) * 1.2f, 1.0f + (i / 5) * 1.9f};
        // Tilts run from -25 to 24 degrees, and no two bodies share one because 37 and 50 have no
        // common factor. Body 1 gets 12 and body 2 gets -1.
        ka::SceneObject* object = Spawn("Human", at, static_cast<float>((i * 37) % 50 - 25));
        bodies.push_back(object->GetComponent<game::RagdollItem>());
    }
    Seconds(12);
    for (const testsupport::LiveRef<game::RagdollItem>& body : bodies) {
        EXPECT_EQ(SeveredLimbs(*body), 0);
        EXPECT_LT(Spread(*body), 1.2f);
        EXPECT_GT(At(*body, "BodyCenter").y, -0.1f) << "nobody sinks through the floor";
    }
    float fastest = 0;
    for (game::RagdollItem* body : bodies) fastest = std::max(fastest, Speed(*body));
    EXPECT_LT(fastest, 1.0f) << "the heap has settled";
}

}  // namespace
