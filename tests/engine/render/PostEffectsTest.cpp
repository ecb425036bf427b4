#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace ka::test {
namespace {

// A lit lamp by a crate in daylight on a small screen (not a multiple of the glow's eighth, so the
// edges of the enlargement count too), drawn without post-processing: the frame both ways
// start from.
class PostEffectsTest : public ::testing::Test {
protected:
    static constexpr int Width = 332, Height = 188;

    PostEffectsTest() {
        auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        camera->OrthographicSize = Height / 64.0f;  // 32 pixels per unit
        camera->BackgroundColor = {140 / 255.0f, 199 / 255.0f, 237 / 255.0f, 1};
        Add("crate", {-1.5f, -0.5f}, BlendMode::Alpha);
        Add("lamp", {1, 0}, BlendMode::Alpha);
        Add("lamp_glow", {1, 0.4f}, BlendMode::Additive);
        engine.Frame(1.0f / 60);
        frame = renderer.FramePixels();
    }

    void Add(const char* sprite, glm::vec2 at, BlendMode blend) {
        auto* r = engine.CreateObject(sprite)->AddComponent<SpriteRenderer>();
        r->Sprite = sprite;
        r->BlendMode = blend;
        r->GetTransform().SetLocalPosition({at, 0});
    }

    // The frame post-processed one way, read back.
    std::vector<std::uint8_t> Processed(PostEffects::Way way) {
        SDL_Renderer* sdl = renderer.Native();
        SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, Width, Height);
        SDL_UpdateTexture(target, nullptr, frame.data(), Width * 4);
        PostEffects(renderer, way).Apply(target);
        std::vector<std::uint8_t> out(frame.size());
        SDL_SetRenderTarget(sdl, target);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), Width * 4);
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_DestroyTexture(target);
        return out;
    }

    Engine engine;
    Renderer& renderer = engine.Emplace<Renderer>(RendererOptions{.width = Width, .height = Height, .headless = true});
    std::vector<std::uint8_t> frame;
};

// The software renderer's passes of its own must look like the blends a graphics card does.
TEST_F(PostEffectsTest, OwnPassesLookLikeTheBlendsTheyReplace) {
    const auto blended = Processed(PostEffects::Way::Blends);
    const auto own = Processed(PostEffects::Way::OwnPasses);
    int worst = 0, changed = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        if (i % 4 == 3) continue;  // the frame's alpha is not part of the look
        worst = std::max(worst, std::abs(blended[i] - own[i]));
        changed += std::abs(blended[i] - frame[i]) > 8;
    }
    EXPECT_LE(worst, 3) << "levels of 255 apart somewhere";
    EXPECT_GT(changed, static_cast<int>(frame.size()) / 8) << "the post-processing does show";
}

}  // namespace
}  // namespace ka::test
