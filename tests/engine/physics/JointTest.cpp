/*
 * Runs joints through the whole engine, frame by frame, and checks what they do to the bodies they
 * hold: breaking under load, limiting a distance, staying finite between immovable ends, dragging
 * to a target and surviving a change of scale. Joints are set up before the first step, which is
 * also when values left to the joint, such as its distance or target, are filled in. Expected
 * positions follow from the box sizes and gravity.
 */
#include "PhysicsFixture.h"

#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/TargetJoint.h"

namespace ka {
namespace {

TEST_F(PhysicsTest, HingeBreaksUnderHeavyLoadAndIsGone) {
    SceneObject* hanging = Box("Hanging", {0, 0}, {1, 1}, true);
    auto* hinge = hanging->AddComponent<HingeJoint>();
    hinge->Anchor = {0, 0.5f};
    hinge->BreakForce = 200;
    // Tells whether the hinge still exists; once it has broken, the raw pointer must not be used.
    Ref<HingeJoint> ref(hinge);
    auto* body = hanging->GetComponent<RigidBody>();
    body->Mass = 5;  // 49 N: holds
    Run(30);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(hanging->GetTransform().Position().y, 0, 0.02f);
    EXPECT_NEAR(hinge->ReactionForce().y, 5 * 9.81f, 1);

    int broken = 0;
    world.JointBroken.Add([&](Joint&) { ++broken; });
    body->Mass = 100;  // 981 N: breaks
    Run(5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(broken, 1);
    Run(25);
    // At least 25 steps, or 0.5 s, of free fall: 0.5 * 9.81 * 0.25 is a drop of about 1.2.
    EXPECT_LT(hanging->GetTransform().Position().y, -0.5f) << "nothing holds it up any more";
}

TEST_F(PhysicsTest, DistanceJointOneWayOrBothWays) {
    for (bool maxOnly : {true, false}) {
        SceneObject* bob = Box("Bob", {0, -2}, {0.2f, 0.2f}, true);
        auto* joint = bob->AddComponent<DistanceJoint>();
        joint->AutoConfigureConnectedAnchor = false;
        joint->ConnectedAnchor = {0, 0};
        joint->MaxDistanceOnly = maxOnly;
        Run(20);
        EXPECT_NEAR(joint->Distance, 2, 1e-4f);
        EXPECT_NEAR(glm::length(bob->GetTransform().Position2D()), 2, 0.02f) << "never farther";

        // Straight at the anchor. Unhindered, 0.4 s takes the bob up 6 * 0.4 - 0.5 * 9.81 * 0.16,
        // about 1.6, so a rope lets it come to roughly 0.4 from the anchor.
        bob->GetComponent<RigidBody>()->SetVelocity({0, 6});
        float closest = 10;
        for (int i = 0; i < 20; ++i) {
            Run(1);
            closest = std::min(closest, glm::length(bob->GetTransform().Position2D()));
        }
        if (maxOnly) EXPECT_LT(closest, 1.0f) << "a rope lets the ends come together";
        else EXPECT_NEAR(closest, 2, 0.02f) << "a rod holds both ways";
        bob->Destroy();
        Run(1);
    }
}

// Two frozen items joined by a spring: neither can be pushed, and both stay where they are.
TEST_F(PhysicsTest, ASpringBetweenTwoBodiesThatCannotBePushedLeavesThemFinite) {
    SceneObject* a = Box("A", {-1, 2}, {0.5f, 0.5f}, true);
    SceneObject* b = Box("B", {2, 2}, {0.5f, 0.5f}, true);
    // Kinematic bodies have zero inverse mass in Box2D, so a spring strength divided by the pair's
    // combined inverse mass would be infinite or NaN.
    for (SceneObject* o : {a, b}) o->GetComponent<RigidBody>()->Kinematic = true;
    auto* spring = a->AddComponent<SpringJoint>();
    spring->ConnectedBody = b->GetComponent<RigidBody>();
    spring->AutoConfigureConnectedAnchor = false;  // the connected body's centre
    spring->Frequency = 2;
    Run(10);
    for (SceneObject* o : {a, b}) {
        const glm::vec2 at = o->GetTransform().Position2D();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << o->Name();
    }
    EXPECT_EQ(b->GetTransform().Position2D(), glm::vec2(2, 2));
    EXPECT_NEAR(spring->Distance, 3, 1e-4f);
}

TEST_F(PhysicsTest, TargetJointDragsTowardsItsTarget) {
    // Without gravity the box comes to rest at the target itself instead of sagging below it.
    world.SetGravity({0, 0});
    SceneObject* box = Box("Box", {0, 0}, {1, 1}, true);
    auto* drag = box->AddComponent<TargetJoint>();
    Run(1);
    EXPECT_EQ(drag->Target, glm::vec2(0, 0));
    drag->Target = {3, 1};
    Run(150);
    EXPECT_NEAR(box->GetTransform().Position().x, 3, 0.05f);
    EXPECT_NEAR(box->GetTransform().Position().y, 1, 0.05f);
}

TEST_F(PhysicsTest, ResizedChainStaysOneBody) {
    // A hinge whose anchors were set at one size keeps both bodies together after a resize.
    SceneObject* root = engine.CreateObject("Doll");
    SceneObject* upper = Box("Upper", {0, 0}, {0.4f, 1}, true, root);
    SceneObject* lower = Box("Lower", {0, -1}, {0.4f, 1}, true, root);
    auto* knee = lower->AddComponent<HingeJoint>();
    // The top of the lower box, at (0, -0.5), which is also the bottom of the upper one.
    knee->Anchor = {0, 0.5f};
    knee->ConnectedBody = upper->GetComponent<RigidBody>();
    upper->AddComponent<HingeJoint>()->Anchor = {0, 0.5f};  // hangs from the world
    world.SetGravity({0, 0});
    Run(2);
    // Doubles the distance between the centres from 1 to 2. Anchors left 0.5 from each centre
    // would pull the boxes into each other, so they have to grow with the scale.
    root->GetTransform().SetLocalScale({2, 2, 1});
    world.SetGravity({0, -9.81f});
    Run(60);
    const glm::vec2 kneeOnLower = glm::vec2(lower->GetTransform().TransformPoint({0, 0.5f, 0}));
    const glm::vec2 kneeOnUpper = glm::vec2(upper->GetTransform().TransformPoint({0, -0.5f, 0}));
    EXPECT_LT(glm::length(kneeOnLower - kneeOnUpper), 0.02f);
    EXPECT_NEAR(lower->GetComponent<Collider>()->Bounds().Size().y, 2, 0.05f);
}

}  // namespace
}  // namespace ka
