/*
 * Checks how a RigidBody and its object's transform stay in step while the world simulates, is
 * stepped by script, draws between steps or has the object switched off. Run counts physics steps,
 * so expected distances are velocity times steps times Step. The last argument of Box decides
 * whether the box gets a RigidBody.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"

namespace ka {
namespace {

TEST_F(PhysicsTest, BoxFallsAndRestsOnStaticFloor) {
    Floor();
    SceneObject* box = Box("Box", {0, 5}, {1, 1}, true);
    Run(300);
    auto* body = box->GetComponent<RigidBody>();
    // The floor's top is at 0, so the centre of a box one unit high rests at 0.5.
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->Velocity().y, 0, 0.01f);
    EXPECT_NEAR(body->Rotation(), 0, 0.1f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(PhysicsTest, MoveRotationReachesItsAngleInOneStep) {
    world.SetGravity({0, 0});
    const float targets[] = {30, -120, 179};
    for (float target : targets) {
        SceneObject* o = Box("Turner", {0, 0}, {2, 0.5f}, true);
        auto* body = o->GetComponent<RigidBody>();
        body->AngularDamping = 2;  // the move must not be eaten by damping
        Run(1);
        body->MoveRotation(target);
        Run(1);
        EXPECT_NEAR(body->Rotation(), target, 0.01f) << target;
        EXPECT_NEAR(body->AngularVelocity(), 0, 1e-3f) << "the move leaves no spin behind";
        // Removes the body, with a step to let that take effect, before the next one is placed on
        // the same spot.
        o->Destroy();
        Run(1);
    }
}

TEST_F(PhysicsTest, ScriptSteppedWorldStandsStillButFollowsHandMoves) {
    SceneObject* box = Box("Box", {0, 5}, {1, 1}, true);
    auto* body = box->GetComponent<RigidBody>();
    body->SetVelocity({3, 0});
    world.SetMode(SimulationMode::Script);
    Run(50);
    // Fifty runs change nothing in Script mode, yet the velocity is kept for when stepping
    // resumes.
    EXPECT_EQ(box->GetTransform().Position2D(), glm::vec2(0, 5));
    EXPECT_EQ(body->Velocity(), glm::vec2(3, 0));

    box->GetTransform().SetPosition({10, 2, 0});
    box->GetTransform().SetAngle(90);
    // No step has run since the move, so the query itself must take over the new transform.
    // Turning a square by 90 degrees keeps its height, so its top is at 2 + 0.5 = 2.5.
    auto hit = Physics(engine).Raycast({10, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->HitCollider, box->GetComponent<Collider>());
    EXPECT_NEAR(hit->Point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(body->Rotation(), 90, 1e-3f);
    EXPECT_EQ(body->Velocity(), glm::vec2(3, 0)) << "a teleport keeps the velocity";

    world.SetMode(SimulationMode::FixedUpdate);
    Run(1);
    // One step from the place set by hand, with the velocity set before the pause.
    EXPECT_NEAR(box->GetTransform().Position().x, 10 + 3 * Step, 1e-3f);
}

TEST_F(PhysicsTest, InterpolatedDrawingNeverMovesTheBody) {
    world.SetGravity({0, 0});
    SceneObject* box = Box("Box", {0, 0}, {1, 1}, true);
    auto* body = box->GetComponent<RigidBody>();
    body->Interpolate = true;
    body->SetVelocity({1, 0});
    // Frames of one and a half steps: the drawing lags between steps.
    for (int i = 0; i < 40; ++i) engine.Frame(Step * 1.5f);
    const float steps = 60;  // 40 frames * 1.5
    EXPECT_NEAR(body->Position().x, steps * Step, 1e-3f);
    // The transform shows the drawn place, which may trail the simulated one but not run ahead of
    // it; the small margin is for rounding.
    EXPECT_LE(box->GetTransform().Position().x, body->Position().x + 1e-5f);
    EXPECT_NEAR(body->Velocity().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, FrozenAxesAndInactiveObjects) {
    SceneObject* box = Box("Box", {0, 5}, {1, 1}, true);
    auto* body = box->GetComponent<RigidBody>();
    body->FreezeY = true;
    body->SetVelocity({2, 0});
    Run(10);
    // Gravity is still on, so only the frozen axis keeps the box at its height while it slides.
    EXPECT_NEAR(box->GetTransform().Position().y, 5, 1e-4f);
    EXPECT_NEAR(box->GetTransform().Position().x, 10 * 2 * Step, 1e-3f);

    body->FreezeY = false;
    box->SetActive(false);
    Run(10);
    EXPECT_NEAR(box->GetTransform().Position().y, 5, 1e-4f) << "an inactive object's body stands still";
    // An inactive object is also hidden from queries.
    EXPECT_FALSE(Physics(engine).OverlapPoint(box->GetTransform().Position2D()));
    box->SetActive(true);
    Run(10);
    EXPECT_LT(box->GetTransform().Position().y, 5);
}

}  // namespace
}  // namespace ka
