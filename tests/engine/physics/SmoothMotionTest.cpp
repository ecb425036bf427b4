/*
 * Checks that bodies look smooth when frames and physics steps run at different rates. The drawn
 * pose is blended between the last two steps and so trails the body, while the transform that
 * scripts read keeps the exact pose of the latest step. Teleports must skip the blend, children
 * must share their parent's, and a sleeping body must have none left.
 */
#include "PhysicsFixture.h"

namespace ka {
namespace {

// Frames at 60 Hz over steps at 50 Hz, as on a phone.
class SmoothMotionTest : public PhysicsTest {
protected:
    // Six frames take as long as five steps, so now and then a frame passes without a step.
    static constexpr float FrameTime = 1.0f / 60;

    static glm::vec2 Drawn(const SceneObject* o) { return glm::vec2(o->GetTransform().DrawnLocalToWorld()[3]); }
    // The first column is the object's x axis as drawn; its direction gives the angle, between
    // -180 and 180.
    static float DrawnAngle(const SceneObject* o) {
        const glm::mat4 m = o->GetTransform().DrawnLocalToWorld();
        return glm::degrees(std::atan2(m[0][1], m[0][0]));
    }
    // The drawn positions of the object over the coming frames.
    std::vector<glm::vec2> DrawnOver(const SceneObject* o, int frames) {
        std::vector<glm::vec2> drawn;
        for (int i = 0; i < frames; ++i) {
            engine.Frame(FrameTime);
            drawn.push_back(Drawn(o));
        }
        return drawn;
    }
};

TEST_F(SmoothMotionTest, MovingBodiesAreDrawnMovingOnEveryFrameWhileTheirPoseIsTheStepsOwn) {
    world.SetGravity({0, 0});
    SceneObject* box = Box("Box", {0, 0}, {1, 1}, true);
    auto* body = box->GetComponent<RigidBody>();
    body->SetVelocity({3, 0});
    body->SetAngularVelocity(90);
    // Gets the motion going before the first drawn pose is taken as a reference.
    engine.Frame(FrameTime);
    engine.Frame(FrameTime);
    glm::vec2 last = Drawn(box);
    float lastAngle = DrawnAngle(box);
    for (int i = 0; i < 30; ++i) {
        // The box should advance 3 / 60 = 0.05 a frame. Drawn at the raw step pose it would jump
        // 0.06 on frames with a step and stand still on the others.
        engine.Frame(FrameTime);
        const glm::vec2 drawn = Drawn(box);
        // At a steady speed every frame moves it by the same amount: no frame stands still.
        EXPECT_NEAR(drawn.x - last.x, 3 * FrameTime, 1e-3f) << "frame " << i;
        EXPECT_NEAR(drawn.y, 0, 1e-5f);
        // The remainder keeps a wrap from looking like a jump: -179 - 179.5 = -358.5 becomes 1.5,
        // the turn expected per frame.
        EXPECT_NEAR(std::remainder(DrawnAngle(box) - lastAngle, 360.0f), 90 * FrameTime, 0.05f) << "frame " << i;
        EXPECT_EQ(box->GetTransform().Position2D(), body->Position()) << "scripts see the step's pose";
        EXPECT_LE(drawn.x, body->Position().x + 1e-5f) << "drawn between the last two steps";
        last = drawn;
        lastAngle = DrawnAngle(box);
    }
}

TEST_F(SmoothMotionTest, ATeleportIsDrawnAtOnceAndMotionGoesOnSmoothlyFromThere) {
    world.SetGravity({0, 0});
    SceneObject* box = Box("Box", {0, 0}, {1, 1}, true);
    box->GetComponent<RigidBody>()->SetVelocity({3, 0});
    DrawnOver(box, 10);
    box->GetTransform().SetPosition({20, 5, 0});
    const std::vector<glm::vec2> after = DrawnOver(box, 12);
    EXPECT_NEAR(after[0].x, 20, 3 * 0.02f + 1e-4f) << "not drawn sliding over from the old place";
    EXPECT_NEAR(after[0].y, 5, 1e-5f);
    for (size_t i = 1; i < after.size(); ++i) {
        EXPECT_GE(after[i].x, after[i - 1].x - 1e-5f) << "frame " << i;
        // One step's travel, 0.06, is the most a frame may add, so no part of the teleport is left
        // to catch up.
        EXPECT_LE(after[i].x - after[i - 1].x, 3 * 0.02f + 1e-4f) << "frame " << i;
    }
}

TEST_F(SmoothMotionTest, AChildOfABodyIsDrawnWithItAndAResterIsDrawnWhereItIs) {
    SceneObject* box = Box("Box", {0, 3}, {1, 1}, true);
    SceneObject* badge = engine.CreateObject("Badge", box);
    badge->GetTransform().SetLocalPosition({0, 1, 0});
    Floor();
    // These 20 frames last a third of a second, in which the box falls about 0.5 of its 2.5, so it
    // is in the air throughout.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(FrameTime);
        EXPECT_NEAR(Drawn(badge).y - Drawn(box).y, 1, 1e-4f) << "frame " << i;
    }
    for (int i = 0; i < 200; ++i) engine.Frame(FrameTime);
    ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
    // Exact, because a body at rest is drawn at its own pose with no blend left over.
    EXPECT_EQ(Drawn(box), box->GetTransform().Position2D());
    EXPECT_FALSE(box->GetTransform().HasDrawOffset());
}

}  // namespace
}  // namespace ka
