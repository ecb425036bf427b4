#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace ka::test {
namespace {

// A small corner of a play screen from the shipped pictures, written to
// /tmp/render_check_{off,on}.png (post-processing off and on) for a person to look at; the
// checks below hold the parts a person would notice first.
class LookTest : public RenderFixture {
protected:
    SpriteRenderer* Place(const char* sprite, glm::vec2 position, float angle = 0) {
        auto* o = engine.CreateObject(sprite);
        o->GetTransform().SetLocalPosition({position, 0});
        o->GetTransform().SetLocalAngle(angle);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->Sprite = sprite;
        return r;
    }
};

TEST_F(LookTest, ShippedPicturesStandOnTheGroundTheRightWayUp) {
    camera->BackgroundColor = {0.19f, 0.3f, 0.47f, 1};
    auto* ground = Place("ground", {-20, -1});
    ground->DrawMode = DrawMode::Tiled;
    ground->Size = {40, 2};
    ground->Pivot = {0, 1};
    Place("crate", {-6, -0.5f});
    Place("ball", {-3.5f, -0.625f});
    Place("barrel", {-1, -0.4375f});
    Place("crate", {1.5f, -0.3f}, 20);
    Place("lamp", {5, 0.5f});
    auto* glow = Place("lamp_glow", {5, 0.6f});
    glow->BlendMode = BlendMode::Additive;
    glow->OrderInLayer = 1;
    auto* burst = engine.CreateObject("Firework");
    burst->GetTransform().SetLocalPosition({9, 4, 0});
    auto* particles = burst->AddComponent<ParticleSystem>();
    ASSERT_TRUE(particles->ApplyPreset("firework"));
    particles->Play();
    for (int i = 0; i < 10; ++i) Draw();

    for (bool post : {false, true}) {
        camera->PostProcessing = post;
        Draw();
        ASSERT_TRUE(renderer.CaptureFrame(std::string("/tmp/render_check_") + (post ? "on" : "off") + ".png"));
        if (post) continue;
        // y up: the grass (the top rows of the tile) is just under the surface, dirt further down.
        const auto tile = Texture::Load(engine.Assets(), "sprites/ground.png");
        ExpectColor(At({0.3f, -1.2f}), tile->GetPixel(9, 25));
        ExpectColor(At({0.3f, -1.9f}), tile->GetPixel(9, 3));
        // Additive light brightens what it lies over.
        EXPECT_GT(At({5.6f, 0.6f}).r, camera->BackgroundColor.r + 0.05f);
    }
}

}  // namespace
}  // namespace ka::test
