// The camera controller through real fingers on empty scene: pan limits, pinch limits and speed,
// and following an item until it is deleted.
#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/input/CameraController.h"
#include "game/items/Item.h"
#include "game/ui/UIController.h"
#include "ControllersFixture.h"
#include "support/LiveRef.h"

namespace game {
namespace {

constexpr glm::vec2 centre{640, 360};

class CameraControllerTest : public ControllersTest {
protected:

    ka::Camera& Cam() { return *ka::Camera::Main(Context()); }
    CameraController& Controller() { return *Cam().Object().GetComponent<CameraController>(); }
    glm::vec2 CameraAt() { return Cam().GetTransform().Position2D(); }
    float Units(float worldUnits) { return worldUnits * Cam().PixelsPerUnit(); }

    void Screen(int finger, ka::TouchPhase phase, glm::vec2 at) {
        TouchScreen(finger, phase, at);
        Frames(1);
    }
    // Spreads (or pinches) two fingers about the screen centre, moving each by `step` pixels a frame.
    // With a file name, the screen is captured halfway.
    void Pinch(float startGap, float step, int frames, const std::string& capture = "") {
        float gap = startGap;
        Screen(0, ka::TouchPhase::Down, centre - glm::vec2(gap / 2, 0));
        Screen(1, ka::TouchPhase::Down, centre + glm::vec2(gap / 2, 0));
        for (int i = 0; i < frames; ++i) {
            gap += 2 * step;
            TouchScreen(0, ka::TouchPhase::Move, centre - glm::vec2(gap / 2, 0));
            Screen(1, ka::TouchPhase::Move, centre + glm::vec2(gap / 2, 0));
            if (i == frames / 2 && !capture.empty()) runtime->Render().CaptureFrame(::testing::TempDir() + capture);
        }
        Screen(1, ka::TouchPhase::Up, centre + glm::vec2(gap / 2, 0));
        Screen(0, ka::TouchPhase::Up, centre - glm::vec2(gap / 2, 0));
    }
};

struct PanCase {
    const char* name;
    glm::vec2 direction;  // of the finger's travel
    float limit;          // of the camera along that axis, the other way
};

TEST_F(CameraControllerTest, PanStopsAtTheLimitAndResumesOnlyPastTheClampPoint) {
    const PanCase cases[] = {{"x", {-1, 0}, 3}, {"y", {0, -1}, 2}};
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cam().GetTransform().SetPosition({0, 0, -10});
        const float pixels = Units(1);
        Screen(0, ka::TouchPhase::Down, centre);
        for (int i = 1; i <= 5; ++i) Screen(0, ka::TouchPhase::Move, centre + c.direction * (pixels * float(i)));
        const float along = glm::dot(CameraAt(), -c.direction);
        EXPECT_NEAR(along, c.limit, 1e-4f);
        // Back one unit: still past the point where the limit was reached.
        Screen(0, ka::TouchPhase::Move, centre + c.direction * (pixels * 4));
        EXPECT_NEAR(glm::dot(CameraAt(), -c.direction), c.limit, 1e-4f);
        // Two units inside that point: the camera follows the finger again.
        Screen(0, ka::TouchPhase::Move, centre + c.direction * (pixels * (c.limit - 1)));
        EXPECT_NEAR(glm::dot(CameraAt(), -c.direction), c.limit - 1, 1e-3f);
        Screen(0, ka::TouchPhase::Up, centre + c.direction * (pixels * (c.limit - 1)));
    }
}

TEST_F(CameraControllerTest, PinchZoomStopsAtItsLimits) {
    Spawn("TestCrate", {1, -3.5f});
    Spawn("TestGun", {-1, -3.7f});
    Pinch(200, 4, 40, "pinch_in.png");
    Pinch(400, 10, 40);
    EXPECT_FLOAT_EQ(Cam().OrthographicSize, 2);
    Pinch(1000, -12, 40);
    EXPECT_FLOAT_EQ(Cam().OrthographicSize, 8);
}

TEST_F(CameraControllerTest, PinchZoomIsTheSameInSlowMotion) {
    float sizes[2] = {};
    const float scales[2] = {1.0f, 0.25f};
    for (int i = 0; i < 2; ++i) {
        Cam().OrthographicSize = 5;
        Time().SetTimeScale(scales[i]);
        Pinch(300, 5, 10);
        sizes[i] = Cam().OrthographicSize;
    }
    Time().SetTimeScale(1);
    EXPECT_LT(sizes[0], 4.9f);
    EXPECT_GT(sizes[0], 2.0f);
    EXPECT_NEAR(sizes[1], sizes[0], 1e-4f);
}

TEST_F(CameraControllerTest, FollowGlidesAfterTheItemAndEndsWhenItIsDeleted) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("TestCrate", {2, 1});
    auto* body = crate->GetComponent<ka::RigidBody>();
    body->Kinematic = true;
    ka::SceneObject* followButton = Context().Find("Screen/Follow");
    Context().Find("Screen")->GetComponent<UIController>()->ShowFollowButton();
    Controller().Follow(crate);
    EXPECT_EQ(Cam().GetTransform().Position(), glm::vec3(2, 1, -10));

    crate->GetTransform().SetPosition({6, 1, 0});
    Frames(1);
    EXPECT_NEAR(CameraAt().x, 2 + 4 * 0.125f, 1e-4f);
    Seconds(2);
    EXPECT_NEAR(CameraAt().x, 6, 1e-3f);

    // While following, a finger on empty scene pans nothing.
    Screen(0, ka::TouchPhase::Down, centre + glm::vec2(0, 200));
    for (int i = 1; i <= 5; ++i) Screen(0, ka::TouchPhase::Move, centre + glm::vec2(30.0f * float(i), 200));
    Screen(0, ka::TouchPhase::Up, centre + glm::vec2(150, 200));
    EXPECT_NEAR(CameraAt().x, 6, 1e-3f);

    ASSERT_TRUE(followButton->ActiveSelf());
    crate->GetComponent<Item>()->Delete();
    Frames(2);
    EXPECT_FALSE(Controller().IsFollowMode());
    EXPECT_FALSE(followButton->ActiveSelf());
    EXPECT_EQ(Cam().GetTransform().Position().z, -10);
}

}  // namespace
}  // namespace game
