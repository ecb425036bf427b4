/*
 * Renders the play map and reads pixel colours to check that a lamp's glow and a siren's beam
 * really show on screen. Each test spawns an item, lets it settle for a second, samples a point
 * beside it while the light is off, then switches it on and off and compares later samples with
 * that baseline.
 */
#include "engine/render/Renderer.h"
#include "game/items/BlinkerItem.h"
#include "game/items/LuminosItem.h"
#include "ItemsFixture.h"
#include "support/LiveRef.h"

namespace {

using itemtests::ItemsFixture;

// Drawn pixels of the last frame at world points, on the map's sky beside the props.
class Lights : public ItemsFixture {
protected:
    ka::Color PixelAt(glm::vec2 world) {
        const glm::vec2 screen = ScreenOf(world);
        return runtime->Render().PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    static float Brightness(ka::Color c) { return c.r + c.g + c.b; }
    // Red minus blue ignores an even brightening: grey (0.5, 0.5, 0.5) gives 0, while a reddened
    // (0.8, 0.4, 0.4) gives 0.4.
    static float Redness(ka::Color c) { return c.r - c.b; }
};

TEST_F(Lights, ALitLampBrightensWhatIsAroundIt) {
    testsupport::LiveRef<game::LuminosItem> lamp = SpawnAs<game::LuminosItem>("Lamp", {-1.5f, 0.5f});
    Seconds(1);
    // Within the glow, which reaches about a unit: a lamp in daylight lights its surroundings, not the sky.
    const glm::vec2 beside = lamp->GetTransform().Position2D() + glm::vec2(0.6f, 0.3f);
    const float dark = Brightness(PixelAt(beside));
    lamp->Activate();
    Frames(1);
    EXPECT_GT(Brightness(PixelAt(beside)), dark + 0.3f);
    lamp->Activate();
    Frames(1);
    EXPECT_NEAR(Brightness(PixelAt(beside)), dark, 1e-3f);
}

TEST_F(Lights, ASirenBeamSweepsFromOneSideToTheOther) {
    testsupport::LiveRef<game::BlinkerItem> siren = SpawnAs<game::BlinkerItem>("Siren", {0, 0.25f});
    Seconds(1);
    const glm::vec2 at = siren->GetTransform().Position2D();
    const glm::vec2 right = at + glm::vec2(1.2f, 0.1f), left = at + glm::vec2(-1.2f, 0.1f);
    const float sky = Redness(PixelAt(right));
    siren->Activate();
    Seconds(0.05f);
    EXPECT_GT(Redness(PixelAt(right)), sky + 0.1f);
    EXPECT_NEAR(Redness(PixelAt(left)), sky, 0.02f);
    // About 0.9 s after activation, late in the one-second sweep, so the beam has crossed to the
    // left and the right is back to plain sky.
    Seconds(0.85f);
    EXPECT_GT(Redness(PixelAt(left)), sky + 0.1f);
    EXPECT_NEAR(Redness(PixelAt(right)), sky, 0.02f);
    siren->Activate();
    Frames(1);
    EXPECT_NEAR(Redness(PixelAt(left)), sky, 0.02f);
}

}  // namespace
