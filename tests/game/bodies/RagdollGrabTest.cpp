/*
 * Checks how being held changes the strength of a body's limbs, first by calling the touch methods
 * directly and then through simulated finger input. Each test records the strengths before the
 * first touch and compares later readings with that record. A touch and its release belong
 * together: the first cuts the strengths, the second puts the starting ones back unless the body
 * has died.
 */
#include <vector>

#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;

class Grab : public BodiesFixture {
protected:
    // Copies the strengths in limb order, so two snapshots of the same body can be compared entry
    // by entry.
    static std::vector<float> Forces(const game::RagdollItem& body) {
        std::vector<float> forces;
        for (const game::Muscle& limb : body.Muscles()) forces.push_back(limb.Force);
        return forces;
    }
    // Takes the list by value, so the caller's starting strengths stay unchanged for the check
    // after release.
    static std::vector<float> Divided(std::vector<float> forces) {
        for (float& f : forces) f /= 3;
        return forces;
    }
};

TEST_F(Grab, HoldingALimbSlackensEveryLimbToAThirdAndLettingGoGivesTheStartStrengthBack) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    const std::vector<float> start = Forces(*body);
    body->StartFirstTouch(Limb(*body, "LowArm").Collider.Get());
    // The comparison is exact, so the body has to divide by 3 as well; multiplying by a rounded
    // third could differ in the last bit.
    EXPECT_EQ(Forces(*body), Divided(start));
    body->EndFirstouch();
    EXPECT_EQ(Forces(*body), start);

    // Something that is not one of the limbs counts as the living body.
    body->StartFirstTouch(nullptr);
    EXPECT_EQ(Forces(*body), Divided(start));
    body->EndFirstouch();
}

TEST_F(Grab, ASeveredLimbOrADeadBodyLeavesTheStrengthsAlone) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    const std::vector<float> start = Forces(*body);
    Limb(*body, "LowArm (1)").Hinge->BreakForce = 0.001f;
    Seconds(0.2f);
    // The next touch means something only if the arm is already off; on an attached arm it would
    // slacken the body.
    ASSERT_TRUE(Limb(*body, "LowArm (1)").IsTurnOff);
    body->StartFirstTouch(Limb(*body, "LowArm (1)").Collider.Get());
    EXPECT_EQ(Forces(*body), start);

    body->Die();
    body->StartFirstTouch(Limb(*body, "Torso").Collider.Get());
    // The release must not bring the starting strengths back, or a dead body would stiffen again
    // once it is let go.
    body->EndFirstouch();
    EXPECT_EQ(Forces(*body), std::vector<float>(start.size(), 0.0f));
}

// Lifted by the hand through the grab controller, the body hangs from it and swings; let go, it
// lands and gets back up.
TEST_F(Grab, DraggedByTheHandItHangsSlackAndStandsAgainWhenReleased) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    const std::vector<float> start = Forces(*body);
    // The front arm held out ahead, so the finger finds the hand and not the hip behind it.
    for (game::Muscle& limb : body->Muscles())
        if (limb.IsNamed("TopArm") || limb.IsNamed("LowArm")) limb.TargetRotation = 90;
    Seconds(1);
    const glm::vec2 hand = At(*body, "LowArm") + glm::vec2(0.15f, 0);
    Down(0, hand);
    Frames(2);
    EXPECT_EQ(Forces(*body), Divided(start));
    // The finger climbs over thirty frames to (0.9, 1.8) from where it took hold, so the body is
    // pulled up gradually and not jerked.
    for (int i = 1; i <= 30; ++i) {
        Move(0, hand + glm::vec2(0.03f * i, 0.06f * i));
        Frames(1);
    }
    Seconds(1.5f);
    const glm::vec2 held = At(*body, "LowArm");
    EXPECT_GT(held.y, At(*body, "Torso").y) << "the body hangs below the hand that holds it";
    EXPECT_GT(held.y, 1.5f);
    float swing = 0;
    const float hipsX = At(*body, "BodyCenter").x;
    for (int i = 0; i < 60; ++i) {
        // The finger starts each half at 0.9. It moves right to 2.06 in the first thirty frames,
        // then jumps back and moves left to -0.26.
        Move(0, hand + glm::vec2(0.9f + (i < 30 ? 0.04f : -0.04f) * (i % 30), 1.8f));
        Frames(1);
        // Keeps the largest distance from the starting hip position, because the hips may have
        // swung back by the last frame.
        swing = std::max(swing, std::abs(At(*body, "BodyCenter").x - hipsX));
    }
    EXPECT_GT(swing, 0.2f) << "moving the hand swings the body";
    Up(0);
    Seconds(4);
    EXPECT_EQ(Forces(*body), start);
    EXPECT_EQ(SeveredLimbs(*body), 0);
    EXPECT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y) << "its strength back, it stands";
}

}  // namespace
