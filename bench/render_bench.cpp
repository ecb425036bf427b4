#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ReturningPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Sprite.h"
#include "game/GameTypes.h"

namespace ka {
namespace {

// A busy play screen: 3,000 sprites of a few pictures, turned every way, over a 1280x720 view,
// and 50 effects going on (sparks and flames, which keep emitting).
void BM_FrameOf3000SpritesAnd50Effects(benchmark::State& state) {
    Engine engine;
    engine.Emplace<Renderer>(RendererOptions{.headless = true});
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
    Renderer& renderer = engine.Emplace<Renderer>(RendererOptions{.headless = true});
    Texture texture(64, 64, Color::White());
    texture.Apply();
    int n = 0;
    for (auto _ : state) {
        texture.SetPixel(n % 64, (n / 64) % 64, {0.6f, 0, 0, 1});
        ++n;
        texture.Apply();
        benchmark::DoNotOptimize(texture.Handle(renderer));
    }
}
BENCHMARK(BM_Apply64x64)->Unit(benchmark::kMicrosecond);

// A whole 64x64 picture repainted and uploaded.
void BM_ApplyWhole64x64(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = engine.Emplace<Renderer>(RendererOptions{.headless = true});
    Texture texture(64, 64, Color::White());
    texture.Apply();
    std::vector<Color> pixels(64 * 64);
    float shade = 0;
    for (auto _ : state) {
        shade = shade > 0.9f ? 0 : shade + 0.01f;
        std::fill(pixels.begin(), pixels.end(), Color{shade, 0, 0, 1});
        texture.SetPixels(pixels);
        texture.Apply();
        benchmark::DoNotOptimize(texture.Handle(renderer));
    }
}
BENCHMARK(BM_ApplyWhole64x64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ka

namespace ka {
namespace {

// The first map with 400 props on it, settled, as a player's busy screen: the world, its strips of
// ground, the interface over it.
struct BusyPlay {
    BusyPlay() : runtime(RuntimeOptions{.headless = true, .gameTypes = game::RegisterGameTypes}) {
        AsReturningPlayer(runtime);
        LoadSceneNow(runtime.GetEngine(), "Play");
        const char* props[] = {"Crate", "Ball", "Barrel", "Plank", "Brick", "Tyre", "Weight", "CrateBig"};
        for (int i = 0; i < 400; ++i)
            Instantiate(runtime.GetEngine(), props[i % 8], glm::vec2(-9 + (i % 20) * 0.9f, 1 + (i / 20) * 1.1f), 0);
        runtime.Loop().RunFrames(120);
        camera = Camera::Main(runtime.GetEngine());
    }
    Runtime runtime;
    Camera* camera = nullptr;
};

// Post-processing off and on; the interface's panels kept as pictures, or (to compare) drawn
// slice by slice every frame.
void BM_PlayDrawnFrameOf400Props(benchmark::State& state) {
    BusyPlay play;
    play.camera->PostProcessing = state.range(0) != 0;
    play.runtime.Render().KeepInterfacePictures = state.range(1) != 0;
    for (auto _ : state) play.runtime.Render().DrawFrame();
    state.SetLabel(std::string(state.range(0) ? "post on" : "post off") + (state.range(1) ? "" : ", panels drawn each frame"));
}
BENCHMARK(BM_PlayDrawnFrameOf400Props)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

// The floor under the drawn frame: the same world pictures, placed once beforehand, copied with
// plain SDL calls into a target of the same size on the same renderer, with no engine between.
void BM_PlayRawSdlFloor(benchmark::State& state) {
    BusyPlay play;
    Renderer& renderer = play.runtime.Render();
    SDL_Renderer* sdl = renderer.Native();
    const glm::ivec2 size = renderer.Size();
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect target;
        double angle;
    };
    std::vector<Copy> copies;
    const Camera& camera = *play.camera;
    const float ppu = camera.PixelsPerUnit();
    for (Renderable* r : play.runtime.GetEngine().Get<ComponentRegistry<Renderable>>().All()) {
        auto* sprite = dynamic_cast<SpriteRenderer*>(r);
        if (!sprite || !sprite->IsActiveAndEnabled() || !sprite->GetSprite()) continue;
        const Sprite& picture = *sprite->GetSprite();
        const Texture& texture = *picture.GetTexture();
        const Rect px = picture.PixelRect();
        const Transform& t = sprite->GetTransform();
        const glm::vec2 scale(t.LossyScale());
        const SDL_Rect source{int(px.x), texture.Height() - int(px.y + px.height), int(px.width), int(px.height)};
        const glm::vec2 tile = px.Size() / picture.PixelsPerUnit() * glm::abs(scale);
        const Rect local = sprite->LocalBounds();
        const glm::vec2 count = sprite->DrawMode == DrawMode::Tiled ? glm::ceil(local.Size() / (px.Size() / picture.PixelsPerUnit())) : glm::vec2(1);
        for (int row = 0; row < int(count.y); ++row)
            for (int col = 0; col < int(count.x); ++col) {
                const glm::vec2 lower = sprite->DrawMode == DrawMode::Tiled
                                            ? glm::vec2(t.TransformPoint({local.Min() + glm::vec2(col, row) * (px.Size() / picture.PixelsPerUnit()), 0}))
                                            : glm::vec2(t.TransformPoint({local.Min(), 0}));
                const glm::vec2 centre = camera.WorldToScreenPoint({lower + tile * 0.5f, 0});
                const glm::vec2 drawn = tile * ppu;
                copies.push_back({texture.Handle(renderer), source,
                                  {centre.x - drawn.x / 2, float(size.y) - centre.y - drawn.y / 2, drawn.x, drawn.y},
                                  -double(t.Angle())});
            }
    }
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    for (auto _ : state) {
        SDL_SetRenderTarget(sdl, target);
        SDL_SetRenderDrawColor(sdl, 140, 199, 237, 255);
        SDL_RenderClear(sdl);
        for (const Copy& c : copies) SDL_RenderCopyExF(sdl, c.texture, &c.source, &c.target, c.angle, nullptr, SDL_FLIP_NONE);
    }
    state.counters["copies"] = double(copies.size());
    SDL_DestroyTexture(target);
}
BENCHMARK(BM_PlayRawSdlFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ka
