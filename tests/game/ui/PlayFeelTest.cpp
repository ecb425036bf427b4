// The first map as a player handles it: the ground pans, the view stays on the map, lost items go,
// tyres come to rest, and the activate buttons never outlive the grab.
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/items/Item.h"
#include "game/ui/PlayFixture.h"
#include "game/ui/UIController.h"
#include "support/LiveRef.h"

namespace {

class PlayFeel : public testsupport::PlayFixture {
protected:
    ka::Camera& Cam() { return *ka::Camera::Main(Context()); }
    glm::vec2 CameraAt() { return Cam().GetTransform().Position2D(); }
};

TEST_F(PlayFeel, AFingerOnTheGroundPansTheView) {
    const glm::vec2 ground = ScreenOf({4, -1.5f});
    const glm::vec2 before = CameraAt();
    Drag(ground, ground + glm::vec2(-200, 0), 5);
    Release();
    EXPECT_NEAR(CameraAt().x - before.x, 200 / Cam().PixelsPerUnit(), 0.05f) << "the camera went the other way";
    EXPECT_EQ(Find("Map/Ground")->GetTransform().Position2D(), glm::vec2(0, -3.5f)) << "the ground was not grabbed";
}

// No sky under the ground, no world's end past the walls, however far out and wherever it pans.
TEST_F(PlayFeel, TheViewStaysOnTheMapAtEveryZoom) {
    for (float size : {3.0f, 6.0f, 9.0f, 12.0f}) {
        SCOPED_TRACE(size);
        Cam().OrthographicSize = size;
        for (glm::vec2 push : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
            const glm::vec2 from = ScreenOf({8, 5});
            Drag(from, from + push * 600.0f, 6);
            Release();
            const ka::Rect view = Cam().VisibleWorldBounds();
            EXPECT_GE(view.x, -22 - 1e-3f);
            EXPECT_LE(view.Max().x, 22 + 1e-3f);
            EXPECT_GE(view.y, -7 - 1e-3f);
            EXPECT_LE(view.Max().y, 23 + 1e-3f);
        }
    }
}

// Pictures fill their boxes: just inside a resting crate's edges is crate, not sky showing through
// an empty border; and the grass reaches up to the ground's surface.
TEST_F(PlayFeel, CratesAreDrawnToTheirEdgesAndTheGrassToTheSurface) {
    testsupport::LiveRef<ka::SceneObject> lower = Spawn("Crate", {1, 0.5f});
    testsupport::LiveRef<ka::SceneObject> upper = Spawn("Crate", {1, 1.5f});
    Seconds(1.5f);
    auto sky = [&](glm::vec2 world) {
        const glm::vec2 at = ScreenOf(world);
        const ka::Color c = runtime->Render().PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
        return c.b > c.r + 0.2f && c.b > 0.6f;
    };
    ASSERT_TRUE(sky({1, 3})) << "the probe knows the sky";
    // Within the outline (two pixels at this zoom), clear of how a half pixel rounds.
    const float inside = 1.5f / Cam().PixelsPerUnit();
    for (ka::SceneObject* crate : {lower, upper}) {
        const glm::vec2 c = crate->GetTransform().Position2D();
        for (glm::vec2 edge : {glm::vec2(0, -0.5f + inside), glm::vec2(0, 0.5f - inside), glm::vec2(-0.5f + inside, 0),
                               glm::vec2(0.5f - inside, 0)})
            EXPECT_FALSE(sky(c + edge)) << crate->Name() << " at " << edge.x << ", " << edge.y;
    }
    for (float x : {-1.0f, 3.7f, 8.2f}) EXPECT_FALSE(sky({x, -inside})) << "grass at " << x;
}

TEST_F(PlayFeel, AnItemFlungFarPastTheWallsIsDeletedAndAnnounced) {
    testsupport::LiveRef<ka::SceneObject> brick = Spawn("Brick", {30, 40});
    brick->GetComponent<ka::RigidBody>()->SetVelocity({100, 0});
    const int announced = destroyAnnouncements;
    Seconds(1);
    EXPECT_FALSE(brick->IsDestroying()) << "still within reach at x = " << brick->GetTransform().Position().x;
    Seconds(2);
    const std::vector<ka::SceneObject*> bricks = Made("Brick");
    EXPECT_EQ(std::find(bricks.begin(), bricks.end(), brick), bricks.end());
    EXPECT_EQ(destroyAnnouncements, announced + 1);
}

TEST_F(PlayFeel, ARolledTyreComesToRest) {
    testsupport::LiveRef<ka::SceneObject> tyre = Spawn("Tyre", {0, 0.5f});
    testsupport::LiveRef<ka::RigidBody> body = tyre->GetComponent<ka::RigidBody>();
    body->SetVelocity({5, 0});
    body->SetAngularVelocity(-5 / 0.5f * 57.29578f);
    Seconds(6);
    EXPECT_LT(std::abs(body->Velocity().x), 0.05f);
    EXPECT_LT(std::abs(body->AngularVelocity()), 5.0f);
    EXPECT_LT(tyre->GetTransform().Position().x, 20) << "it stopped on the map, not at the wall";
}

TEST_F(PlayFeel, TheActivateButtonsSinkWhenTheHeldItemIsDeletedUnderTheFinger) {
    testsupport::LiveRef<ka::SceneObject> lamp = Spawn("Lamp", {3, 0.45f});
    Frames(30);
    TouchScreen(0, ka::TouchPhase::Down, ScreenOf(lamp->GetTransform().Position2D()));
    Frames(20);
    ASSERT_GT(Rect("ActivateLeft").AnchoredPosition().y, 0) << "raised for a lamp";
    lamp->GetComponent<game::Item>()->Delete();
    Frames(20);
    EXPECT_LT(Rect("ActivateLeft").AnchoredPosition().y, 0);
    EXPECT_LT(Rect("ActivateRight").AnchoredPosition().y, 0);
    Release();
}

}  // namespace
