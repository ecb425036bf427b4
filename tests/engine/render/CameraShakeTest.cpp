/*
 * Checks how far a shaking camera moves and that it comes back to where it would otherwise be.
 * Each case starts a shake, steps frames of 1/60 s, and reads the greatest distance from a given
 * point in pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/CameraShake.h"

namespace ka::test {
namespace {

class CameraShakeTest : public RenderFixture {
protected:
    void SetUp() override {
        shake = camera->Object().AddComponent<CameraShake>();
        shake->Pixels = 6;
        shake->Seconds = 0.5f;
    }
    // The farthest the camera strays from `from` over the given frames, in screen pixels.
    float Stray(int frames, glm::vec2 from) {
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            Draw();
            most = std::max(most, glm::length(camera->GetTransform().Position2D() - from) * camera->PixelsPerUnit());
        }
        return most;
    }
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, AShakeStraysAFewPixelsFadesAndLeavesOtherMovesOfTheCameraAlone) {
    shake->Shake(1);
    EXPECT_GT(Stray(10, {0, 0}), 2);
    // Panned by hand halfway through: the pan stays when the shake is over.
    Transform& t = camera->GetTransform();
    // The end must be exactly the pan, so the shake may take back only its own offset. The 10 + 30
    // frames last 0.67 s, past the 0.5 s of the shake.
    t.SetPosition(t.Position() + glm::vec3(1, 0, 0));
    const float most = Stray(30, {1, 0});
    EXPECT_LE(most, 6.01f);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_LT(glm::length(t.Position2D() - glm::vec2(1, 0)), 1e-5f);
}

TEST_F(CameraShakeTest, AWeakerShakeDoesNotCutAStrongerOneShortAndNothingShakesWhenNotAllowed) {
    shake->Shake(1);
    Draw();
    shake->Shake(0.1f);
    EXPECT_GT(Stray(5, {0, 0}), 1.5f) << "still the first shake";

    engine.Ensure<CameraShakeSettings>().allowed = false;
    // Runs out the first shake, so that it cannot pass for the one refused next.
    Stray(40, {0, 0});
    shake->Shake(1);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_LT(Stray(5, {0, 0}), 1e-3f);
}

}  // namespace
}  // namespace ka::test
