/*
 * Runs a jointed body, or a single limb, through the physics and checks how its balance step, its
 * hinges and its pictures behave. A test spawns the body, changes one thing such as a hinge's
 * break force, a target angle or a pixel, and where motion matters lets frames pass before it
 * reads the limbs back. Breaking a hinge needs those frames, because the body learns of the break
 * a step after it happens. The limb list is the shared state: strengths, target angles, hinges and
 * cached pixels are all read from it.
 */
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture.h"
#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;

class Balance : public BodiesFixture {};

TEST_F(Balance, TheHumanIsAboutOneAndAHalfCratesTallWithItsHipsNearHalfway) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    // The extremes start inverted, so the first limb replaces both of them whatever its position.
    float bottom = 1e9f, top = -1e9f;
    for (const game::Muscle& limb : body->Muscles()) {
        bottom = std::min(bottom, limb.Collider->Bounds().Min.y);
        top = std::max(top, limb.Collider->Bounds().Max.y);
    }
    EXPECT_NEAR(top - bottom, 1.8f, 0.1f);
    // The hips are measured from the lowest limb edge, so the check does not depend on the floor's
    // exact height.
    EXPECT_NEAR(At(*body, "BodyCenter").y - bottom, 0.9f, 0.12f);
    EXPECT_EQ(body->Muscles().size(), 11u);
}

// One weightless limb with no damping: only the balance step turns it, and its first step closes
// the share Force * dt of the turn (Force 25 at the 0.02 s step: half), the short way round.
TEST_F(Balance, AStepClosesTheShareForceTimesStepOfTheRemainingTurnTheShortWay) {
    ka::SceneObject* object = Spawn("OneLimb", {0, 5});
    testsupport::LiveRef<game::RagdollItem> body = object->GetComponent<game::RagdollItem>();
    Frames(1);
    ka::RigidBody* limb = body->Muscles()[0].Body.Get();
    struct Case {
        float start, target, afterOneStep;
    };
    // The half share gives 80 to 40. From 350 the short way to 0 is +10, so the step ends at 355.
    // From -170 to 170 the plain difference is 340, the short way is -20, and half of that ends at
    // -180.
    for (const Case c : {Case{80, 0, 40}, Case{350, 0, 355}, Case{-170, 170, -180}}) {
        body->Muscles()[0].TargetRotation = c.target;
        limb->SetRotation(c.start);
        // Spin left over from the previous case would add to the step and spoil the measured
        // share.
        limb->SetAngularVelocity(0);
        // Frames until the physics has stepped once (the angle moved).
        for (int i = 0; i < 10 && std::abs(limb->Rotation() - c.start) < 0.01f; ++i) Frames(1);
        // The raw angle is compared without wrapping, so the third case must read -180 and not
        // 180.
        EXPECT_NEAR(limb->Rotation(), c.afterOneStep, 0.05f) << c.start << " to " << c.target;
        Seconds(2);
        // The remainder folds the difference into -180 to 180, so a limb that went from 350 up to
        // 360 counts as being at 0.
        EXPECT_NEAR(std::remainder(limb->Rotation() - c.target, 360.0f), 0, 0.5f) << "settles on its target";
    }
}

TEST_F(Balance, ADeadLimbIsNotHeldAtItsAngleButKeepsItsOwnSpin) {
    ka::SceneObject* object = Spawn("OneLimb", {0, 5});
    testsupport::LiveRef<game::RagdollItem> body = object->GetComponent<game::RagdollItem>();
    Frames(1);
    body->Die();
    ka::RigidBody* limb = body->Muscles()[0].Body.Get();
    limb->SetAngularVelocity(90);
    const float before = limb->Rotation();
    Seconds(1);
    EXPECT_NEAR(limb->AngularVelocity(), 90, 0.5f);
    // A spin of 90 degrees a second covers 90 degrees in one second. One 0.02 s step is 1.8
    // degrees, so the margin of 3 allows for a step more or less.
    EXPECT_NEAR(limb->Rotation() - before, 90, 3);
}

TEST_F(Balance, WhenTheHeadsHingeBreaksTheHeadIsOffAndTheBodyDiesLimp) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    Seconds(0.5f);
    // The limit is so low that the ordinary load on the neck breaks the hinge at the next physics
    // step.
    Limb(*body, "Head").Hinge->BreakForce = 0.001f;
    Frames(2);  // broken after one step, noticed at the next
    EXPECT_TRUE(Limb(*body, "Head").IsTurnOff);
    EXPECT_EQ(SeveredLimbs(*body), 1);
    EXPECT_TRUE(body->IsDead());
    // Zero strength is what makes the body limp, since the balance step turns a limb by Force
    // times the step.
    for (const game::Muscle& limb : body->Muscles()) EXPECT_EQ(limb.Force, 0) << limb.Body->Object().Name();
    Limb(*body, "Torso").Body->AddImpulse({0.8f, 0});  // nothing holds it up against a nudge
    Seconds(3);
    EXPECT_LT(At(*body, "BodyCenter").y, 0.5f) << "a dead body crumples";
    EXPECT_EQ(SeveredLimbs(*body), 1) << "each limb comes off once";
}

TEST_F(Balance, AnArmThatComesOffLeavesTheBodyStandingAndTheRootNeverCountsAsLost) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    Limb(*body, "TopArm").Hinge->BreakForce = 0.001f;
    Seconds(2);
    EXPECT_TRUE(Limb(*body, "TopArm").IsTurnOff);
    // A missing hinge must not be taken for a broken one, or the body would lose its root as soon
    // as it is checked.
    EXPECT_FALSE(Limb(*body, "BodyCenter").IsTurnOff) << "the root has no hinge from the start";
    EXPECT_FALSE(body->IsDead());
    EXPECT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y + 0.5f);
}

TEST_F(Balance, LimbsOfOneBodyNeverCollideWithEachOther) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    const auto& limbs = body->Muscles();
    // The inner loop starts past the outer index, so a limb is not paired with itself and no pair
    // is tested twice: 11 limbs give 55 pairs.
    for (size_t i = 0; i < limbs.size(); ++i)
        for (size_t j = i + 1; j < limbs.size(); ++j)
            EXPECT_TRUE(ka::Physics(Context()).IsIgnoringCollision(*limbs[i].Collider, *limbs[j].Collider))
                << limbs[i].Body->Object().Name() << " and " << limbs[j].Body->Object().Name();
}

TEST_F(Balance, EveryLimbPaintsIntoItsOwnPictureAndKeepsItsPristinePixels) {
    testsupport::LiveRef<game::RagdollItem> first = SpawnHuman({-2, 0});
    game::RagdollItem* second = SpawnHuman({2, 0});
    const auto pictureOf = [](const game::Muscle& limb) { return limb.Renderer->GetSprite()->GetTexture(); };
    const auto& head = Limb(*first, "Head");
    const auto& otherHead = Limb(*second, "Head");
    // This compares which texture object is used, not its contents; the two heads look alike until
    // one is painted.
    EXPECT_NE(pictureOf(head), pictureOf(otherHead));
    EXPECT_NE(pictureOf(Limb(*first, "TopLeg")), pictureOf(Limb(*first, "TopLeg (1)"))) << "one template picture, two copies";
    const ka::Texture& texture = *pictureOf(head);
    EXPECT_EQ(head.CachedPixels.size(), static_cast<size_t>(texture.Width() * texture.Height()));
    // The other head has not been painted, so its current pixels stand in for the pristine ones.
    EXPECT_EQ(head.CachedPixels, pictureOf(otherHead)->GetPixels());

    // The sprite hands out its texture as const, so the cast is needed to paint on it directly.
    auto* painted = const_cast<ka::Texture*>(pictureOf(head).get());
    painted->SetPixel(5, 5, ka::Color{1, 0, 0, 1});
    EXPECT_NE(pictureOf(otherHead)->GetPixel(5, 5), (ka::Color{1, 0, 0, 1}));
    // The paint must not reach the picture in the assets either, or bodies spawned later would
    // start out stained.
    EXPECT_NE(ka::Texture::Load(Context().Assets(), "sprites/human/a_head.png")->GetPixel(5, 5), (ka::Color{1, 0, 0, 1}));
}

TEST_F(Balance, OnlyLimbsWithAHingeCacheTheirJoint) {
    game::RagdollItem* body = SpawnHuman({0, 0});
    const auto& head = Limb(*body, "Head");
    EXPECT_EQ(head.CachedAnchor, head.Hinge->Anchor);
    EXPECT_EQ(head.ConnectedCollider.Get(), Limb(*body, "Torso").Collider.Get());
    // The root has no hinge, so there is no neighbour to cache and the reference stays null.
    EXPECT_EQ(Limb(*body, "BodyCenter").ConnectedCollider.Get(), nullptr);
}

}  // namespace
