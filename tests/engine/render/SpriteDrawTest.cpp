/*
 * Draws sprites and a line in small scenes and compares pixels at chosen world points with colours
 * worked out by hand. It covers placement by pivot, angle and scale, tiny textures, quads far
 * larger than the screen, tint and blending, drawing order, tiling with bounds, near-square angles
 * and sprites loaded by name. Most cases change one sprite step by step and draw again after each
 * step, so a later check also depends on the settings left by earlier ones.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "RenderFixture.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/LineRenderer.h"

namespace ka::test {
namespace {

using SpriteDrawTest = RenderFixture;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, White{1, 1, 1, 1}, Black{0, 0, 0, 1};

// One placement of the four-colour sprite; the angle is in degrees, counter-clockwise.
struct PlacementCase {
    const char* name;
    glm::vec2 pivot;
    float angle;
    glm::vec3 scale;
    // Expected colours at the world points (0.5,0.5), (1.5,0.5), (-0.5,0.5), (-0.5,1.5), (-0.5,-0.5).
    Color expected[5];
};

// Each expected colour comes from taking the probe back into the sprite. Turned by 90 degrees, the
// point (-0.5, 1.5) came from (1.5, 0.5), the lower right block, so it is green. Black means the
// probe misses the sprite.
TEST_F(SpriteDrawTest, PivotRotationAndMirrorPlaceTexelsWhereExpected) {
    const PlacementCase cases[] = {
        {"pivot at lower-left", {0, 0}, 0, {1, 1, 1}, {Red, Green, Black, Black, Black}},
        {"pivot at centre", {0.5f, 0.5f}, 0, {1, 1, 1}, {Blue, Black, White, Black, Red}},
        {"turned 90 degrees", {0, 0}, 90, {1, 1, 1}, {Black, Black, Red, Green, Black}},
        {"mirrored by negative scale", {0, 0}, 0, {-1, 1, 1}, {Black, Black, Red, White, Black}},
    };
    const glm::vec2 probes[5] = {{0.5f, 0.5f}, {1.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 1.5f}, {-0.5f, -0.5f}};
    auto* sprite = AddSprite("Quadrants", Quadrants(), {0, 0}, 4);
    // The same sprite serves all cases, so each one sets pivot, angle and scale anew and nothing
    // carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->SetSprite(Sprite::Create(Quadrants(), {}, c.pivot, 4));
        sprite->GetTransform().SetLocalAngle(c.angle);
        sprite->GetTransform().SetLocalScale(c.scale);
        Draw();
        for (int i = 0; i < 5; ++i) ExpectColor(At(probes[i]), c.expected[i]);
    }
}

// Textures of a texel or two across used to be sampled at their first texel only.
TEST_F(SpriteDrawTest, EveryTexelOfATinyTextureShowsUnderAnyTransform) {
    struct Case {
        const char* name;
        float angle;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {"upright", 0, {1, 1, 1}}, {"quarter turn", 90, {1, 1, 1}}, {"turned 30 degrees", 30, {1, 1, 1}},
        {"mirrored", 0, {-1, 1, 1}}, {"squashed and turned", 200, {1, 0.5f, 1}}};
    auto tiny = std::make_shared<Texture>(2, 2);
    const Color texels[2][2] = {{Red, Green}, {White, Blue}};  // [row from the bottom][column]
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tiny->SetPixel(x, y, texels[y][x]);
    auto* sprite = AddSprite("Tiny", tiny, {0.5f, 0.5f}, 0.5f);  // each texel two units
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->GetTransform().SetLocalAngle(c.angle);
        sprite->GetTransform().SetLocalScale(c.scale);
        Draw();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                // Texels are two units wide about a centred pivot, so their centres are at -1 and
                // 1 on each axis. TransformPoint then takes the centre along with the turn, mirror
                // or squash, so the same texel is expected in every case.
                const glm::vec2 texelCentre(x * 2 - 1, y * 2 - 1);
                ExpectColor(At(glm::vec2(sprite->GetTransform().TransformPoint({texelCentre, 0}))), texels[y][x]);
            }
    }
}

// Far corners tens of thousands of pixels off screen (a long line) used to make the whole quad
// vanish.
TEST_F(SpriteDrawTest, QuadsReachingFarOffScreenStillDrawTheirVisiblePart) {
    auto* line = engine.CreateObject("Line")->AddComponent<LineRenderer>();
    // 4000 units at 32 pixels each put the ends about 64000 pixels to either side of the centre.
    // At x = 0 the line has risen to half of 0.5, hence the probe at 0.25.
    line->Points = {{-2000, 0}, {2000, 0.5f}};
    line->Width = 0.5f;
    line->Color = Green;
    Draw();
    ExpectColor(At({0, 0.25f}), Green);
}

TEST_F(SpriteDrawTest, TintMultipliesAndAlphaBlendsOverWhatIsBehind) {
    auto* back = AddSprite("Back", std::make_shared<Texture>(1, 1, Color{0, 0, 1, 1}), {0, 0}, 1);
    auto* front = AddSprite("Front", std::make_shared<Texture>(1, 1, White), {0, 0}, 1);
    front->Color = {1, 0.5f, 0, 1};
    Draw();
    ExpectColor(At({0.5f, 0.5f}), {1, 0.5f, 0, 1});
    // Half white over blue gives 0.5 * (1,1,1) + 0.5 * (0,0,1) = (0.5, 0.5, 1). The wider
    // tolerance leaves room for rounding in the blend.
    front->Color = {1, 1, 1, 0.5f};
    Draw();
    ExpectColor(At({0.5f, 0.5f}), {0.5f, 0.5f, 1, 1}, 3.0f / 255);
    // With the blue sprite hidden, the place the flipped one has left shows the black background.
    back->Visible = false;
    front->Color = White;
    front->FlipX = true;  // mirrors about the pivot: now left of it
    Draw();
    ExpectColor(At({0.5f, 0.5f}), Black);
    ExpectColor(At({-0.5f, 0.5f}), White);
}

// Both sprites cover the same unit square, and each step gives the one underneath a stronger key
// while the weaker keys stay set. So every change of colour shows that the new key outranks all
// those before it.
TEST_F(SpriteDrawTest, SortingLayerThenOrderThenDepthThenCreationDecideWhatIsOnTop) {
    auto* a = AddSprite("A", std::make_shared<Texture>(1, 1, Red));
    auto* b = AddSprite("B", std::make_shared<Texture>(1, 1, Green));
    Draw();
    ExpectColor(At({0.5f, 0.5f}), Green);  // created later
    a->GetTransform().SetLocalPosition({0, 0, -1});  // nearer the camera
    Draw();
    ExpectColor(At({0.5f, 0.5f}), Red);
    b->OrderInLayer = 1;
    Draw();
    ExpectColor(At({0.5f, 0.5f}), Green);
    a->SortingLayer = "Foreground";
    Draw();
    ExpectColor(At({0.5f, 0.5f}), Red);
    b->SortingLayer = "2";  // numbered layers count from Default
    Draw();
    ExpectColor(At({0.5f, 0.5f}), Green);
}

TEST_F(SpriteDrawTest, AdditiveBlendAddsLight) {
    AddSprite("Base", std::make_shared<Texture>(1, 1, Color{0.4f, 0, 0, 1}));
    auto* glow = AddSprite("Glow", std::make_shared<Texture>(1, 1, Color{0.4f, 0.4f, 0, 1}));
    glow->BlendMode = BlendMode::Additive;
    Draw();
    // The red parts add up, 0.4 + 0.4 = 0.8; green comes from the glow alone.
    ExpectColor(At({0.5f, 0.5f}), {0.8f, 0.4f, 0, 1}, 3.0f / 255);
}

TEST_F(SpriteDrawTest, TiledRepeatsTheSpriteOverItsSizeAndBoundsFollowTheTransform) {
    auto* ground = AddSprite("Ground", Quadrants(), {0, 0}, 4);
    ground->DrawMode = DrawMode::Tiled;
    ground->Size = {3, 2};  // one and a half tiles of 2x2
    Draw();
    // Tiles are 2 units wide, so x = 2.5 is half a unit into the one that starts at 2, in its red
    // block. Once the strip is 4 long, x = 3.5 is 1.5 units into that tile, where the block is
    // green.
    ExpectColor(At({2.5f, 0.5f}), Red);    // a third tile begins
    ExpectColor(At({3.5f, 0.5f}), Black);  // beyond the size
    // The strip is drawn from a picture made once; a new size makes it again.
    ground->Size = {4, 1};
    Draw();
    ExpectColor(At({3.5f, 0.5f}), Green);
    ExpectColor(At({0.5f, 1.5f}), Black);
    ground->Size = {3, 2};
    ground->GetTransform().SetLocalPosition({1, 2, 0});
    ground->GetTransform().SetLocalAngle(90);
    // Turned by 90 degrees, the 3 by 2 strip spans x from -2 to 0 and y from 0 to 3; moved by (1,
    // 2) it starts at (-1, 2) and is 2 wide and 3 high.
    const Rect world = ground->WorldBounds();
    EXPECT_NEAR(world.x, -1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(world.width, 2, 1e-4);
    EXPECT_NEAR(world.height, 3, 1e-4);
}

// A box at rest sits a hair off square; its outline must not kink for that.
TEST_F(SpriteDrawTest, TurnsWithinAHairOfARightAngleDrawSquare) {
    // 8 texels of 3 units make a box 768 pixels wide, large enough to show a small turn: 0.4
    // degrees shifts an edge by about 2.7 pixels over half its length. The frames are compared
    // byte for byte, so the first three turns must be squared up completely, while 3 degrees must
    // still show.
    auto* box = AddSprite("Box", Quadrants(), {0.5f, 0.5f}, 1.0f / 3);
    box->GetTransform().SetLocalPosition({0.3f, 0.2f, 0});
    struct Case {
        float square, off;
        bool same;
    };
    for (const Case& c : {Case{0, 0.03f, true}, Case{90, 89.8f, true}, Case{-180, -179.6f, true}, Case{0, 3, false}}) {
        box->GetTransform().SetLocalAngle(c.square);
        Draw();
        const std::vector<std::uint8_t> square = renderer.FramePixels();
        box->GetTransform().SetLocalAngle(c.off);
        Draw();
        EXPECT_EQ(renderer.FramePixels() == square, c.same) << c.off;
    }
}

TEST_F(SpriteDrawTest, ANamedSpriteLoadsFromTheAssetsWithThirtyTwoPixelsPerUnit) {
    auto* crate = engine.CreateObject("Crate")->AddComponent<SpriteRenderer>();
    crate->Sprite = "crate";
    const auto sprite = crate->GetSprite();
    ASSERT_TRUE(sprite);
    const auto texture = sprite->GetTexture();
    EXPECT_EQ(crate->LocalBounds().width, texture->Width() / 32.0f);
    // Compares pointers, not pictures: both ways of loading must give the same texture object.
    EXPECT_EQ(texture, Texture::Load(engine.Assets(), "sprites/crate.png"));  // shared, read-only
    Draw();
    // The picture's centre texel lands under the world origin's neighbourhood.
    const Color centre = texture->GetPixel(texture->Width() / 2, texture->Height() / 2);
    // At 32 texels to a unit and 32 pixels to a unit, one texel covers one screen pixel, so a
    // single pixel can be held against a single texel.
    ExpectColor(renderer.PixelAt(640, 360), centre);
}

}  // namespace
}  // namespace ka::test
