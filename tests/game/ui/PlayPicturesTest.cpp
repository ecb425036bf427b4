// The play screen's panels and buttons are kept as pictures between frames; the player must see
// the same pixels as when every slice is drawn each frame, on a wide screen and an upright phone.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "game/ui/PlayFixture.h"
#include "support/FrameDifference.h"

namespace {

class PlayPictures : public testsupport::PlayFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        screenSize = GetParam();
        PlayFixture::SetUp();
    }
    std::vector<std::uint8_t> Frame(bool keepPictures) {
        ka::Renderer& renderer = runtime->Render();
        renderer.KeepInterfacePictures = keepPictures;
        renderer.DrawFrame();
        return renderer.FramePixels();
    }
};

TEST_P(PlayPictures, TheScreenIsTheSameWithPanelsKeptAsPictures) {
    const std::vector<std::uint8_t> kept = Frame(true);
    EXPECT_EQ(testsupport::FrameDifference(Frame(false), kept, GetParam().x), "");
    // Laid on again from the kept pictures, not only the first time they are made.
    EXPECT_EQ(testsupport::FrameDifference(Frame(true), kept, GetParam().x), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayPictures, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(390, 844)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
