/*
 * Paints wounds onto small made-up pictures and checks the pixels that come out, then checks how a
 * point in the world becomes a pixel of a limb's picture. The first test runs the painter beside a
 * slower scan of the whole picture, from equal pixels and equal random seeds, and wants equal
 * bytes. The second puts one starting colour under the wound's centre and asks whether the ring
 * tests let it change. The last turns, scales and moves a limb and follows two world points back
 * to its picture.
 */
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bodies/WoundPainter.h"
#include "support/FullScanWound.h"
#include "support/GameTest.h"

namespace {

using game::WoundPainter;
using game::WoundRing;
using Test = WoundRing::Test;
using Paint = WoundRing::Paint;

const ka::Color bloodStart{0.6f, 0.02f, 0.02f, 1}, bloodEnd{0.3f, 0, 0, 1}, bruise{0.35f, 0.2f, 0.45f, 1};
const std::vector<WoundRing> bullet{{4, Test::Opaque, Paint::Blood, bloodStart, bloodEnd}};
// The tint ring leaves its start colour empty and gives only the end colour, which is the one a
// bruise blends toward.
const std::vector<WoundRing> bruised{{4, Test::Opaque, Paint::Tint, {}, bruise}};
// The blood ring comes first and the smaller cut ring second. A pixel inside both must end
// see-through, as the table in the second test expects of an opaque pixel under a blast.
const std::vector<WoundRing> blast{{25, Test::Opaque, Paint::Blood, bloodStart, bloodEnd}, {16, Test::Opaque, Paint::Cut}};
const std::vector<WoundRing> stump{{16, Test::NotBlank, Paint::Blood, bloodStart, bloodEnd}, {9, Test::NotBlank, Paint::Cut}};

// A limb-like picture: mostly skin, with see-through, faint and blank pixels scattered over it.
std::shared_ptr<ka::Texture> Limb(int width, int height) {
    auto picture = std::make_shared<ka::Texture>(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Neither 7 nor 13 is a multiple of 11, so eleven pixels in a row or column hold each
            // kind once: three special ones and eight of plain skin. For example (0, 0) gives 0,
            // clear; (8, 0) gives 56 % 11 = 1, red with no alpha; (5, 0) gives 35 % 11 = 2, faint
            // skin.
            const int kind = (x * 7 + y * 13) % 11;
            const ka::Color c = kind == 0 ? ka::Color::Clear() : kind == 1 ? ka::Color{1, 0, 0, 0} : kind == 2 ? ka::Color{0.9f, 0.7f, 0.6f, 0.3f}
                                                                                                               : ka::Color{0.9f, 0.7f, 0.6f, 1};
            picture->SetPixel(x, y, c);
        }
    picture->Apply();
    return picture;
}

TEST(WoundPainterTest, TheBoxScanPaintsExactlyThePixelsOfTheWholeScanWithTheSameRandomNumbers) {
    struct Case {
        glm::vec2 centre;
        const std::vector<WoundRing>* rings;
    };
    // The centres include fractions, spots near the edges and points outside the 40 by 30 picture,
    // such as (-3, 14) and (42, 33), so the scanned box has to be cut to the picture without
    // missing a pixel.
    const std::vector<Case> cases{
        {{20, 15}, &blast},      {{20.5f, 15.7f}, &bullet}, {{0.2f, 0.1f}, &stump},  {{39.9f, 29.9f}, &blast},
        {{-3, 14}, &blast},      {{42, 33}, &stump},        {{-20, -20}, &bullet},   {{7.5f, 28.4f}, &bruised},
    };
    for (const Case& c : cases) {
        const auto original = Limb(40, 30);
        const auto boxed = ka::Texture::CopyOf(*original);
        const auto whole = ka::Texture::CopyOf(*original);
        // Each painter gets its own generator with the same seed. With one shared generator the
        // second painter would start further along the sequence and its blood colours could
        // differ. Comparing the next value afterwards also catches a draw that left no mark on the
        // pixels.
        ka::Random boxRandom(99), wholeRandom(99);
        WoundPainter::PaintWound(*boxed, c.centre.x, c.centre.y, *c.rings, boxRandom);
        testsupport::PaintWoundFullScan(*whole, c.centre.x, c.centre.y, *c.rings, wholeRandom);
        EXPECT_EQ(boxed->Bytes(), whole->Bytes()) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(boxRandom.Value(), wholeRandom.Value()) << "as many numbers drawn";
    }
}

TEST(WoundPainterTest, RingsPaintOnlyThePixelsTheirTestsLetThrough) {
    struct Case {
        ka::Color before;
        const std::vector<WoundRing>* rings;
        bool changed;
        float alphaAfter;
    };
    const std::vector<Case> cases{
        {{0.9f, 0.7f, 0.6f, 1}, &blast, true, 0},            // cut through
        // Pictures hold bytes: 76/255 is the most an alpha of 0.3 or less can be, 77/255 the least above.
        {{0.9f, 0.7f, 0.6f, 76 / 255.0f}, &blast, false, 76 / 255.0f},  // faint: left alone by bullets and blasts
        {{0.9f, 0.7f, 0.6f, 77 / 255.0f}, &bullet, true, 1},            // just opaque enough for blood
        {{1, 0, 0, 0}, &stump, true, 0},                      // coloured though see-through: a stump cuts it
        {{0, 0, 0, 0}, &stump, false, 0},                     // blank: nothing to cut
        {{0.9f, 0.7f, 0.6f, 1}, &bruised, true, 1},           // a bruise blends toward its colour
    };
    for (const Case& c : cases) {
        ka::Texture picture(9, 9, c.before);
        // Read back rather than taken from the table, since storing a colour as bytes rounds it:
        // 0.7 is 178.5 / 255, which no byte can hold. Comparing with the unrounded colour would
        // report a change where nothing was painted.
        const ka::Color before = picture.GetPixel(4, 4);
        ka::Random random;
        WoundPainter::PaintWound(picture, 4, 4, *c.rings, random);
        const ka::Color after = picture.GetPixel(4, 4);
        EXPECT_EQ(after != before, c.changed) << before.r << "," << before.a;
        // The tolerance is wider than one byte step, about 0.004, so rounding alone cannot fail
        // it.
        EXPECT_NEAR(after.a, c.alphaAfter, 0.01f) << before.r << "," << before.a;
        EXPECT_EQ(picture.GetPixel(0, 0), picture.GetPixel(8, 8)) << "the corners lie outside every ring";
    }
}

class WoundCentreTest : public testsupport::GameTest {};

TEST_F(WoundCentreTest, AWorldPointLandsOnThePixelUnderItWhateverTheLimbsTurnAndScale) {
    ka::SceneObject* limb = Context().CreateObject("Limb");
    auto* sprite = limb->AddComponent<ka::SpriteRenderer>();
    sprite->SetSprite(ka::Sprite::Create(std::make_shared<ka::Texture>(16, 32), {0, 0, 16, 32}));
    ka::Transform& t = limb->GetTransform();
    t.SetPosition({3, 2, 0});
    t.SetAngle(90);
    t.SetLocalScale({2, 2, 1});
    // Half a unit by a unit at 32 pixels per unit, doubled and turned a quarter: its lower-left
    // corner is at (3 + 1, 2 - 0.5) in the world, and the picture's x runs up the screen.
    const glm::vec2 corner = WoundPainter::WoundCentre(t, *sprite, {4, 1.5f});
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);
    // From the limb's position the point is (0.5, -0.25) away; turned back a quarter that is
    // (-0.25, -0.5), and halved for the scale (-0.125, -0.25). At 32 pixels per unit this is (-4,
    // -8) from the picture's middle (8, 16), so pixel (4, 8).
    const glm::vec2 inside = WoundPainter::WoundCentre(t, *sprite, {3.5f, 1.75f});
    EXPECT_NEAR(inside.x, 4, 1e-3f);
    EXPECT_NEAR(inside.y, 8, 1e-3f);
}

}  // namespace
