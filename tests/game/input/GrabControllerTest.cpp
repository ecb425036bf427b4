// The grab controller through real fingers and the real router: flings, releases, paused group
// moves and turns, running turns about the grabbed point, aiming, and the activate buttons.
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TargetJoint.h"
#include "engine/ui/Button.h"
#include "game/input/GrabController.h"
#include "game/input/SelectController.h"
#include "ControllersFixture.h"
#include "support/LiveRef.h"

namespace game {
namespace {

// Sets the physics mode directly instead of pressing the game's pause button. In Script mode the
// frames no longer step the bodies, so crates placed in mid-air stay put and only the controllers
// move them.
void Pause(ka::Engine& engine, bool paused) {
    engine.Get<ka::PhysicsWorld>().SetMode(paused ? ka::SimulationMode::Script : ka::SimulationMode::FixedUpdate);
}

// Degrees counterclockwise from the x axis, between -180 and 180: (0, 2) gives 90. The factor is
// 180 / pi.
float AngleOf(glm::vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

// The shortest signed turn from b to a, so that angles on either side of a full turn compare as
// close: 350 against 10 gives -20, not 340.
float AngleBetween(float a, float b) { return std::remainder(a - b, 360.0f); }

class GrabControllerTest : public ControllersTest {
protected:
    // Looks on the object itself and not on its children, and the object must have a body, as the
    // result is dereferenced unchecked.
    ka::RigidBody& Body(ka::SceneObject* o) { return *o->GetComponent<ka::RigidBody>(); }
    ka::Transform& At(ka::SceneObject* o) { return o->GetTransform(); }

    // Drags the first finger from `from` to `to` in `steps` frames.
    void Drag(int finger, glm::vec2 from, glm::vec2 to, int steps) {
        // Counts from 1 because the finger is already down at `from`; the last step lands exactly
        // on `to`. From (0, -3.5) to (3, -1) in 10 steps it moves by (0.3, 0.25) a frame, which is
        // 18 units a second sideways.
        for (int i = 1; i <= steps; ++i) {
            Move(finger, from + (to - from) * (float(i) / float(steps)));
            Frames(1);
        }
    }
    // The second finger swings about `centre` at `radius` from angle `a0` to `a1` (degrees).
    void Swing(glm::vec2 centre, float radius, float a0, float a1, int steps) {
        // Finger 1 must already be down at angle `a0`. From 0 to 90 in 9 steps it turns 10 degrees
        // a frame, far less than half a turn, so the direction of the swing is never ambiguous.
        for (int i = 1; i <= steps; ++i) {
            const float a = (a0 + (a1 - a0) * float(i) / float(steps)) / 57.29578f;
            Move(1, centre + radius * glm::vec2(std::cos(a), std::sin(a)));
            Frames(1);
        }
    }
};

TEST_F(GrabControllerTest, AFlickThrowsTheItemWithItsReleaseSpeed) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("TestCrate", {0, -3.5f});
    // Lets the crate come to rest on the floor, so that its later speed comes from the drag.
    Seconds(0.5f);
    Down(0, {0, -3.5f});
    Frames(2);
    Drag(0, {0, -3.5f}, {3, -1}, 10);
    // Read while the finger still holds the crate, to be compared with the speed one frame after
    // the release.
    const glm::vec2 before = Body(crate).Velocity();
    Up(0);
    Frames(1);
    const glm::vec2 after = Body(crate).Velocity();
    EXPECT_GT(before.x, 3.0f);
    // Only gravity acts over the release frame: the grab neither brakes nor pushes.
    EXPECT_NEAR(after.x, before.x, 0.05f);
    // One frame of gravity takes 9.81 / 60, about 0.16, off the upward speed.
    EXPECT_NEAR(after.y, before.y - 9.81f / 60.0f, 0.05f);
    Seconds(0.3f);
    // The finger stopped at x = 3, so only free flight can carry the crate past 4.
    EXPECT_GT(At(crate).Position().x, 4.0f);
}

TEST_F(GrabControllerTest, AThrownItemIsDrawnMovingOnEveryFrameAcrossTheRelease) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("TestCrate", {0, -3.5f});
    Seconds(0.5f);
    Down(0, {0, -3.5f});
    Frames(2);
    Drag(0, {0, -3.5f}, {3, -2}, 10);
    // Takes the position from the matrix used for drawing, whose fourth column is the translation.
    // The body's own position would not show a stutter that appears only on screen.
    auto drawnX = [&] { return crate->GetTransform().DrawnLocalToWorld()[3].x; };
    std::vector<float> drawn;
    for (int i = 0; i < 4; ++i) {
        // Carries the drag on at the same 0.3 units a frame, from 3.3 to 4.2, so the samples cover
        // four held frames before the release and eight after it.
        Move(0, glm::vec2(3.3f + 0.3f * static_cast<float>(i), -2));
        Frames(1);
        drawn.push_back(drawnX());
    }
    Up(0);
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        drawn.push_back(drawnX());
    }
    // Flying on at its release speed: forward every frame, never standing still or jumping back.
    for (size_t i = 1; i < drawn.size(); ++i) {
        // The finger's pace is 0.3 a frame: a standstill at the release would fall below 0.02, and
        // a jump to catch up would exceed 0.5.
        const float advance = drawn[i] - drawn[i - 1];
        EXPECT_GT(advance, 0.02f) << "frame " << i;
        EXPECT_LT(advance, 0.5f) << "frame " << i;
    }
}

// One way of holding an item and letting it go; all of them must leave the body in the same state.
struct ReleaseCase {
    const char* name;
    const char* templateName;
    glm::vec2 touch;  // relative to the item
    // Whether another finger comes down and lifts again while the first one holds on.
    bool secondFinger;
};

TEST_F(GrabControllerTest, EveryReleaseLeavesRotationFreeAndInterpolationOn) {
    const ReleaseCase cases[] = {
        {"one finger", "TestCrate", {0.2f, 0.2f}, false},
        {"two fingers", "TestCrate", {0.2f, 0.2f}, true},
        {"a child collider without a body: the joint sits on the body's object", "TestCart", {1.7f, 0}, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LiveRef<ka::SceneObject> item = Spawn(c.templateName, {0, 1});
        ka::RigidBody& body = Body(item);
        // Both flags start as the opposite of what a release must leave, so the checks at the end
        // pass only if the release itself sets them.
        body.FreezeRotation = true;
        body.Interpolate = false;
        Frames(1);
        // Taken after the frame has run, since the item hangs in mid-air and has begun to fall.
        const glm::vec2 touch = At(item).Position2D() + c.touch;
        Down(0, touch);
        Frames(2);
        testsupport::LiveRef<ka::TargetJoint> joint = item->GetComponent<ka::TargetJoint>();
        ASSERT_NE(joint, nullptr);
        EXPECT_TRUE(joint->Enabled());
        // The finger may hit a child's collider, but the joint has to be on the object that has
        // the body.
        for (const auto& child : item->Children()) EXPECT_EQ(child->GetComponent<ka::TargetJoint>(), nullptr);
        if (c.secondFinger) {
            Down(1, touch + glm::vec2(2, 0));
            Frames(2);
            EXPECT_TRUE(body.FreezeRotation);
            EXPECT_FALSE(body.Interpolate) << "a pinch leaves interpolation as it was";
            // Lifting the second finger first returns to a plain one-finger grab, and the final
            // release is then checked like the others.
            Up(1);
            Frames(1);
        }
        Up(0);
        Frames(2);
        EXPECT_FALSE(body.FreezeRotation);
        EXPECT_TRUE(body.Interpolate);
        EXPECT_EQ(item->GetComponent<ka::TargetJoint>(), nullptr) << "the joint lives exactly as long as the grab";
        // Clears the spot, as the next case spawns its item at the same place.
        item->Destroy();
        Frames(1);
    }
}

TEST_F(GrabControllerTest, EveryGrabBringsItsOwnJointAndTakesItAway) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("TestCrate", {0, -3.5f});
    Seconds(0.5f);
    for (int i = 0; i < 3; ++i) {
        // The position is read anew each round because the previous grab may have shifted the
        // crate.
        Down(0, At(crate).Position2D());
        Frames(2);
        // Counts all the joints on the object: one left over from an earlier round would make it
        // two.
        EXPECT_EQ(crate->GetComponents<ka::TargetJoint>().size(), 1u);
        Up(0);
        Frames(2);
        EXPECT_TRUE(crate->GetComponents<ka::TargetJoint>().empty());
    }
}

TEST_F(GrabControllerTest, PausedTheSelectionMovesAndTurnsAboutTheFirstFingerWithoutAJump) {
    testsupport::LiveRef<ka::SceneObject> a = Spawn("TestCrate", {-2, 1});
    testsupport::LiveRef<ka::SceneObject> b = Spawn("TestCrate", {0, 1});
    testsupport::LiveRef<ka::SceneObject> c = Spawn("TestCrate", {3, 1});
    Frames(1);
    Pause(Context(), true);
    // Box-select a and b: hold on empty space, then drag over them.
    Down(0, {-3, 2.5f});
    // The finger has to rest this long before moving, or the drag would not start the selection
    // box. The box then spans x from -3 to 1, which takes in a at -2 and b at 0 but leaves out c
    // at 3.
    Seconds(1.2f);
    Drag(0, {-3, 2.5f}, {1, 0}, 5);
    Up(0);
    Frames(1);
    auto* select = Context().Find("Controllers")->GetComponent<SelectController>();
    ASSERT_EQ(select->SelectedItems().size(), 2u);

    // Grabbed at its centre, a stays under the first finger while the rest turns about it.
    const glm::vec2 finger = At(a).Position2D();
    const glm::vec2 aToB = At(b).Position2D() - At(a).Position2D();
    const glm::vec2 cAt = At(c).Position2D();
    // Touching a at its exact centre makes its offset from the finger zero, so a's position can be
    // compared with the finger's directly.
    Down(0, finger);
    Frames(1);
    Drag(0, finger, finger + glm::vec2(1, 1), 4);
    EXPECT_NEAR(glm::distance(At(a).Position2D(), finger + glm::vec2(1, 1)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(At(b).Position2D() - At(a).Position2D(), aToB), 0, 1e-4f);
    // Compared exactly, with no tolerance: c is not selected, so nothing may move it at all.
    EXPECT_EQ(At(c).Position2D(), cAt);

    // A second finger swings a quarter turn about the first: b swings with it.
    const glm::vec2 pivot = finger + glm::vec2(1, 1);
    Down(1, pivot + glm::vec2(2, 0));
    Frames(1);
    Swing(pivot, 2, 0, 90, 9);
    EXPECT_NEAR(AngleBetween(At(a).Angle(), 90), 0, 1e-2f);
    EXPECT_NEAR(AngleBetween(At(b).Angle(), 90), 0, 1e-2f);
    EXPECT_NEAR(glm::distance(At(a).Position2D(), pivot), 0, 1e-4f);
    // A quarter turn takes (x, y) to (-y, x): b, 2 units to the right of a, ends 2 units above the
    // pivot.
    EXPECT_NEAR(glm::distance(At(b).Position2D(), pivot + glm::vec2(-aToB.y, aToB.x)), 0, 1e-3f);
    EXPECT_EQ(At(c).Position2D(), cAt);

    // The second finger lifts; the first drags on from where it is.
    Up(1);
    Frames(1);
    // Taken after the lift, so that any jump caused by going from two fingers back to one would
    // already have happened, and the drag is measured by itself.
    const glm::vec2 aAt = At(a).Position2D();
    const glm::vec2 bAt = At(b).Position2D();
    Drag(0, pivot, pivot + glm::vec2(0.5f, 0), 2);
    EXPECT_NEAR(glm::distance(At(a).Position2D(), aAt + glm::vec2(0.5f, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(At(b).Position2D(), bAt + glm::vec2(0.5f, 0)), 0, 1e-3f);
    EXPECT_EQ(At(c).Position2D(), cAt);
    Up(0);
    Frames(1);
}

TEST_F(GrabControllerTest, RunningTwoFingersTurnThePlainItemAboutTheGrabbedPoint) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("TestCrate", {0, 1});
    Frames(1);
    const glm::vec2 touch = At(crate).Position2D() + glm::vec2(0.3f, 0.3f);
    Down(0, touch);
    // Gives the joint time to take the crate's weight. Held off its centre the crate may tilt, so
    // the starting angle is read only afterwards.
    Frames(20);
    const float startAngle = At(crate).Angle();
    const glm::vec2 centre = At(crate).Position2D();
    // Far from the item, so that its own small travel hardly changes the angle swept about it.
    Down(1, centre + glm::vec2(6, 0));
    Frames(1);
    Swing(centre, 6, 0, 60, 12);
    // The turn is made by simulated physics on a hanging body, hence a tolerance of 5 degrees
    // where the paused test allows a hundredth.
    EXPECT_NEAR(AngleBetween(At(crate).Angle(), startAngle + 60), 0, 5.0f);
    // The grabbed point is still held at the first finger.
    auto* joint = crate->GetComponent<ka::TargetJoint>();
    // The anchor is kept in the crate's own coordinates and has to be brought into the world
    // before it is compared with the finger.
    const glm::vec2 anchor(At(crate).TransformPoint(glm::vec3(joint->Anchor, 0)));
    EXPECT_LT(glm::distance(anchor, touch), 0.25f);
    Up(1);
    Up(0);
    Frames(1);
}

TEST_F(GrabControllerTest, AnAimingItemPointsItsFrontAtTheSecondFinger) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        testsupport::LiveRef<ka::SceneObject> gun = Spawn("TestGun", {0, 1});
        // Flipped before it is grabbed, so the whole grab sees the mirrored item.
        if (mirrored) gun->GetComponent<Item>()->Flip();
        Frames(1);
        Down(0, At(gun).Position2D() + glm::vec2(-0.5f, 0));
        Frames(2);
        const glm::vec2 second{-2, 3};
        Down(1, second);
        Frames(3);
        // A mirrored item's front points against its local right axis, hence the change of sign.
        const glm::vec2 front = glm::vec2(At(gun).Right()) * (mirrored ? -1.0f : 1.0f);
        // The wanted direction is measured from where the item is now, as it can shift while it
        // hangs from the finger.
        EXPECT_NEAR(AngleBetween(AngleOf(front), AngleOf(second - At(gun).Position2D())), 0, 2.0f);
        Up(1);
        Up(0);
        Frames(1);
        gun->Destroy();
        Frames(1);
    }
}

// Offsets belong to their items: one deleted mid-drag leaves the others where they were relative to
// the finger, instead of each taking the next one's place.
TEST_F(GrabControllerTest, PausedAGroupDragKeepsEachOffsetWithItsItemWhenOneIsDeleted) {
    testsupport::LiveRef<ka::SceneObject> a = Spawn("TestCrate", {-2, 1});
    testsupport::LiveRef<ka::SceneObject> b = Spawn("TestCrate", {0, 1});
    testsupport::LiveRef<ka::SceneObject> c = Spawn("TestCrate", {2, 1});
    Frames(1);
    Pause(Context(), true);
    Down(0, {-3, 2.5f});
    Seconds(1.2f);
    // This box spans x from -3 to 3 and takes in all three crates.
    Drag(0, {-3, 2.5f}, {3, 0}, 5);
    Up(0);
    Frames(1);
    ASSERT_EQ(Context().Find("Controllers")->GetComponent<SelectController>()->SelectedItems().size(), 3u);

    // With the finger on c, the offsets are about -4 for a, -2 for b and 0 for c. Matched by index
    // instead of by item, once a is gone b would take -4 and c would take -2.
    const glm::vec2 finger = At(c).Position2D();
    const glm::vec2 bFromFinger = At(b).Position2D() - finger;
    Down(0, finger);
    Frames(1);
    Drag(0, finger, finger + glm::vec2(0.5f, 0), 2);
    a->GetComponent<Item>()->Delete();
    Frames(1);
    // Goes on from where the finger stopped, with no new touch, so the offsets stored at the start
    // of the grab are still the ones in use.
    Drag(0, finger + glm::vec2(0.5f, 0), finger + glm::vec2(1, 1), 3);
    EXPECT_NEAR(glm::distance(At(c).Position2D(), finger + glm::vec2(1, 1)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(At(b).Position2D(), finger + glm::vec2(1, 1) + bFromFinger), 0, 1e-4f);
    Up(0);
    Frames(1);
}

TEST_F(GrabControllerTest, TheActivateButtonsActivateOnlyAGrabbedItemThatCanBeActivated) {
    // The click is raised directly on the button, so no further finger touches the screen and
    // disturbs the grab.
    auto& button = *Context().Find("Screen/Activate")->GetComponent<ka::Button>();
    for (const char* name : {"TestGun", "TestCrate"}) {
        SCOPED_TRACE(name);
        testsupport::LiveRef<ka::SceneObject> object = Spawn(name, {0, 1});
        testsupport::LiveRef<ControllerTestItem> item = object->GetComponent<ControllerTestItem>();
        Frames(1);
        Down(0, At(object).Position2D());
        Frames(2);
        button.OnClick.Invoke();
        // The template decides whether the item can be activated, so the expected count comes from
        // the item itself.
        EXPECT_EQ(item->Activations, item->IsActive() ? 1 : 0);
        Up(0);
        Frames(1);
        button.OnClick.Invoke();
        // The count must not have changed: after the release there is no grabbed item, and this
        // second click reaches nothing.
        EXPECT_EQ(item->Activations, item->IsActive() ? 1 : 0);
        object->Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace game
