/*
 * Draws whole frames through the headless renderer and reads single pixels back, to check what
 * reaches the screen from textures, camera mapping, post-processing, screen drawers, physics
 * outlines and particles. The cases share the fixture's scene, where one unit is 32 pixels. A
 * change to the scene shows only after the next Draw, so each check on a pixel follows one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"

namespace ka::test {
namespace {

using FrameTest = RenderFixture;

constexpr Color Black{0, 0, 0, 1};

TEST_F(FrameTest, PaintingShowsAfterApplyAndACopyNeverChangesTheOriginal) {
    const auto shared = Texture::Load(engine.Assets(), "sprites/crate.png");
    ASSERT_TRUE(shared);
    auto painted = Texture::CopyOf(*shared);
    auto* a = AddSprite("A", painted, {0, 0}, 8);  // each texel an eighth of a unit
    auto* b = AddSprite("B", shared, {0, 0}, 8);
    // Set left of A by its own width plus one unit, so the two pictures never overlap and each can
    // be read by itself.
    b->GetTransform().SetLocalPosition({-shared->Width() / 8.0f - 1, 0, 0});
    const Color before = shared->GetPixel(0, 0);
    Draw();
    painted->SetPixel(0, 0, {1, 0, 1, 1});
    Draw();
    ExpectColor(At({0.5f * 0.125f, 0.5f * 0.125f}), before);  // not yet applied
    painted->Apply();
    Draw();
    ExpectColor(At({0.5f * 0.125f, 0.5f * 0.125f}), {1, 0, 1, 1});
    EXPECT_EQ(shared->GetPixel(0, 0), before);
    ExpectColor(At({b->GetTransform().Position().x + 0.06f, 0.06f}), before);
    // Painted again after the picture is on screen: the upload is partial, the rest stays.
    painted->SetPixel(shared->Width() - 1, shared->Height() - 1, {0, 1, 1, 1});
    painted->Apply();
    Draw();
    // Centres of the last row and column: texel n spans n to n + 1 eighths of a unit, so its
    // middle is at (n + 0.5) * 0.125. The point (2, 2) checked below is 2 / 0.125 = 16 texels in.
    const float top = (shared->Height() - 0.5f) * 0.125f, right = (shared->Width() - 0.5f) * 0.125f;
    ExpectColor(At({right, top}), {0, 1, 1, 1});
    ExpectColor(At({0.5f * 0.125f, 0.5f * 0.125f}), {1, 0, 1, 1});
    ExpectColor(At({2, 2}), shared->GetPixel(16, 16));
    (void)a;
}

TEST_F(FrameTest, ScreenAndWorldPointsRoundTrip) {
    camera->GetTransform().SetLocalPosition({3, -2, -10});
    // Half the height of the view in units, so the top edge is at -2 + 7 = 5, as the last check
    // expects.
    camera->OrthographicSize = 7;
    for (glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(640, 360), glm::vec2(1279, 15), glm::vec2(100.5f, 700)}) {
        const glm::vec3 world = camera->ScreenToWorldPoint(screen);
        const glm::vec2 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-3);
        EXPECT_NEAR(back.y, screen.y, 1e-3);
        EXPECT_EQ(camera->ScreenPointToRay(screen).origin, world);
    }
    const glm::vec3 centre = camera->ScreenToWorldPoint({640, 360});
    EXPECT_NEAR(centre.x, 3, 1e-4);
    EXPECT_NEAR(centre.y, -2, 1e-4);
    EXPECT_NEAR(camera->ScreenToWorldPoint({640, 720}).y, 5, 1e-4);  // y up: the top is higher
}

TEST_F(FrameTest, PostProcessingChangesThePictureAndCaptureWritesAPng) {
    auto* lamp = AddSprite("Lamp", std::make_shared<Texture>(8, 8, Color{1, 1, 0.8f, 1}), {0.5f, 0.5f}, 4);
    (void)lamp;
    camera->BackgroundColor = {0.3f, 0.3f, 0.3f, 1};
    Draw();
    // The lamp is 8 / 4 = 2 units wide about the origin, so x = 1.5 is background, 16 pixels
    // beyond its edge. Both pixels are taken before the effects go on, and nothing else in the
    // scene changes between the two frames.
    const Color corner = renderer.PixelAt(2, 2), nearLamp = At({1.5f, 0});
    camera->PostProcessing = true;
    Draw();
    EXPECT_LT(renderer.PixelAt(2, 2).r, corner.r - 0.05f);        // vignette darkens the corners
    EXPECT_GT(At({1.5f, 0}).r, nearLamp.r + 0.02f);               // bloom spills past the lamp
    const auto path = std::filesystem::temp_directory_path() / "ka_frame_test.png";
    ASSERT_TRUE(renderer.CaptureFrame(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

// One soft glow around a light, fading steadily outwards: no shifted ghost copies of it.
TEST_F(FrameTest, BloomIsOneSmoothGlowThatFadesWithDistance) {
    AddSprite("Light", std::make_shared<Texture>(8, 8, Color::White()), {0.5f, 0.5f}, 8);  // 32 px square
    camera->BackgroundColor = Color::Black();
    camera->PostProcessing = true;
    Draw();
    std::vector<float> glow;
    // The light's right edge is at 640 + 16, so the samples run from 2 to 98 pixels outside it and
    // glow[4] is 10 pixels out.
    for (int x = 640 + 16 + 2; x < 640 + 16 + 100; x += 2) glow.push_back(renderer.PixelAt(x, 360).g);
    // The slack of 1.5 / 255 lets rounding lift a sample by one colour level, but not by two.
    for (size_t i = 1; i < glow.size(); ++i) EXPECT_LE(glow[i], glow[i - 1] + 1.5f / 255) << "a bump " << 2 * i << " px out";
    EXPECT_GT(glow[4], 0.05f) << "the light spills out";
    EXPECT_LT(glow.back(), 1.5f / 255) << "and fades away";
}

TEST_F(FrameTest, ScreenDrawersDrawOverTheWorldInOrderAndClip) {
    AddSprite("World", std::make_shared<Texture>(8, 8, Color{1, 0, 0, 1}), {0.5f, 0.5f}, 0.2f);
    // Added as 2, 1, 3 on purpose: the order number must decide, not the order of the calls. Blue
    // (2) therefore covers green (1) at (50, 50), while (150, 150) lies beyond blue's 100 pixels
    // and stays green. Behind them the world sprite is 8 / 0.2 = 40 units wide and fills the
    // screen with red.
    renderer.AddScreenDrawer(2, [](Renderer& r) { r.FillRect({0, 0, 100, 100}, {0, 0, 1, 1}); });
    const auto id = renderer.AddScreenDrawer(1, [](Renderer& r) { r.FillRect({0, 0, 200, 200}, {0, 1, 0, 1}); });
    renderer.AddScreenDrawer(3, [](Renderer& r) {
        r.PushClip({300, 300, 10, 10});
        r.FillRect({0, 0, 1280, 720}, {1, 1, 1, 1});
        r.PopClip();
    });
    Draw();
    ExpectColor(renderer.PixelAt(50, 50), {0, 0, 1, 1});
    ExpectColor(renderer.PixelAt(150, 150), {0, 1, 0, 1});
    ExpectColor(renderer.PixelAt(305, 305), {1, 1, 1, 1});
    // Five pixels left of the clip, which starts at 300, so the white fill must not reach it.
    ExpectColor(renderer.PixelAt(295, 305), {1, 0, 0, 1});
    renderer.RemoveScreenDrawer(id);
    Draw();
    ExpectColor(renderer.PixelAt(150, 150), {1, 0, 0, 1});
}

TEST_F(FrameTest, PhysicsOutlinesDrawOverTheWorldWhenTheCameraAsksForThem) {
    // The callback holds a plain pointer to the physics world, so that world has to live for as
    // long as the overlay may be drawn.
    renderer.SetWorldOverlay(std::bind_front(&PhysicsWorld::DrawOutlines, &engine.Emplace<PhysicsWorld>()));
    auto* box = engine.CreateObject("Box");
    box->AddComponent<BoxCollider>()->Size = {4, 2};
    const glm::ivec2 edge(640 + 2 * static_cast<int>(Unit), 360);  // the box's right side
    // Two frames here as well, so that black means no outlines were asked for and not that they
    // were a frame late.
    Draw();
    Draw();
    ExpectColor(renderer.PixelAt(edge.x, edge.y), Black);
    camera->DebugPhysics = true;
    Draw();  // the world collects its outlines in this frame's render,
    Draw();  // which may come after the renderer's
    EXPECT_GT(renderer.PixelAt(edge.x, edge.y).g, 0.3f);
    ExpectColor(renderer.PixelAt(edge.x - 10, edge.y), Black);  // outlines only
}

TEST_F(FrameTest, ParticleBurstDrawsAndDiesOut) {
    auto* o = engine.CreateObject("Sparks");
    auto* p = o->AddComponent<ParticleSystem>();
    ASSERT_TRUE(p->ApplyPreset("sparks"));
    p->Clear();  // of the default burst it played on waking
    p->Play();
    // Read before any frame has run: Play itself must release the whole burst.
    EXPECT_EQ(p->ParticleCount(), p->BurstCount);
    Draw();
    // With the frame above this makes 61 frames, just over a second, by which time the last spark
    // must be gone.
    for (int i = 0; i < 60; ++i) Draw();
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

}  // namespace
}  // namespace ka::test
