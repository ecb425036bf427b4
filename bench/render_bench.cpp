#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace ka {
namespace {

// A busy play screen: 3,000 sprites of a few pictures, turned every way, over a 1280x720 view,
// and 50 effects going on (sparks and flames, which keep emitting).
void BM_FrameOf3000SpritesAnd50Effects(benchmark::State& state) {
    Engine engine;
    Renderer renderer(engine, RendererOptions{.headless = true});
    auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    camera->OrthographicSize = 11.25f;  // 32 pixels per unit
    const char* pictures[] = {"crate", "ball", "barrel", "plank", "brick", "tyre"};
    std::minstd_rand random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (int i = 0; i < 3000; ++i) {
        auto* o = engine.CreateObject("Sprite");
        o->AddComponent<SpriteRenderer>()->Sprite = pictures[i % 6];
        o->GetTransform().SetLocalPosition({uniform(-20, 20), uniform(-11, 11), 0});
        o->GetTransform().SetLocalAngle(uniform(0, 360));
    }
    const char* presets[] = {"sparks", "flame"};
    for (int i = 0; i < 50; ++i) {
        auto* o = engine.CreateObject("Effect");
        auto* p = o->AddComponent<ParticleSystem>();
        p->ApplyPreset(presets[i % 2]);
        p->Looping = true;
        p->Play();
        o->GetTransform().SetLocalPosition({uniform(-18, 18), uniform(-9, 9), 0});
    }
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);  // effects reach their steady count
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameOf3000SpritesAnd50Effects)->Unit(benchmark::kMillisecond);

// A wound painted into a body's own picture and sent to the renderer, as on every hit.
void BM_Apply64x64(benchmark::State& state) {
    Engine engine;
    Renderer renderer(engine, RendererOptions{.headless = true});
    Texture texture(64, 64, Color::White());
    texture.Apply();
    int n = 0;
    for (auto _ : state) {
        texture.SetPixel(n % 64, (n / 64) % 64, {0.6f, 0, 0, 1});
        ++n;
        texture.Apply();
        benchmark::DoNotOptimize(texture.Handle());
    }
}
BENCHMARK(BM_Apply64x64)->Unit(benchmark::kMicrosecond);

// A whole 64x64 picture repainted and uploaded.
void BM_ApplyWhole64x64(benchmark::State& state) {
    Engine engine;
    Renderer renderer(engine, RendererOptions{.headless = true});
    Texture texture(64, 64, Color::White());
    texture.Apply();
    std::vector<Color> pixels(64 * 64);
    float shade = 0;
    for (auto _ : state) {
        shade = shade > 0.9f ? 0 : shade + 0.01f;
        std::fill(pixels.begin(), pixels.end(), Color{shade, 0, 0, 1});
        texture.SetPixels(pixels);
        texture.Apply();
        benchmark::DoNotOptimize(texture.Handle());
    }
}
BENCHMARK(BM_ApplyWhole64x64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ka
