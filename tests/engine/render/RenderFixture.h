#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace ka::test {

// A headless renderer and a camera at the origin where one world unit is 32 screen pixels, so
// the origin is the lower-left corner of screen pixel (640, 360).
class RenderFixture : public ::testing::Test {
protected:
    static constexpr float Unit = 32;

    RenderFixture() {
        auto* cam = engine.CreateObject("Camera");
        camera = cam->AddComponent<Camera>();
        camera->OrthographicSize = 720 / (2 * Unit);
        camera->BackgroundColor = Color::Black();
    }

    // 8x8 texels in four blocks: lower-left red, lower-right green, upper-right blue, upper-left
    // white. At 4 pixels per unit each block is one world unit. (SDL's software triangles sample
    // textures of 2x2 or less wrongly, so the blocks are not single texels.)
    static std::shared_ptr<Texture> Quadrants() {
        auto t = std::make_shared<Texture>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                t->SetPixel(x, y, y < 4 ? (x < 4 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1})
                                        : (x < 4 ? Color{1, 1, 1, 1} : Color{0, 0, 1, 1}));
        return t;
    }

    SpriteRenderer* AddSprite(const char* name, std::shared_ptr<const Texture> texture, glm::vec2 pivot = {0, 0},
                              float pixelsPerUnit = 1) {
        auto* o = engine.CreateObject(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(std::move(texture), {}, pivot, pixelsPerUnit));
        return r;
    }

    // The screen pixel under a world point.
    Color At(glm::vec2 world) const {
        const glm::vec2 s = camera->WorldToScreenPoint({world, 0});
        return renderer.PixelAt(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
    }

    void Draw() { engine.Frame(1.0f / 60); }

    Engine engine;
    Renderer& renderer = engine.Emplace<Renderer>(RendererOptions{.headless = true});
    Camera* camera = nullptr;
};

inline void ExpectColor(Color actual, Color expected, float tolerance = 1.5f / 255) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace ka::test
