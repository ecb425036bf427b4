#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "../tests/support/FullScanWound.h"
#include "engine/automation/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/GameTypes.h"
#include "game/bodies/WoundPainter.h"
#include "game/items/Item.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/GunItem.h"

// Every allocation while a counter is armed is counted: wounds must paint without any.
namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using game::WoundRing;

const ka::Color bloodStart{0.6f, 0.02f, 0.02f, 1}, bloodEnd{0.3f, 0, 0, 1};
const std::vector<WoundRing> blastWound{{25, WoundRing::Test::Opaque, WoundRing::Paint::Blood, bloodStart, bloodEnd},
                                        {16, WoundRing::Test::Opaque, WoundRing::Paint::Cut}};
const std::vector<WoundRing> bulletWound{{4, WoundRing::Test::Opaque, WoundRing::Paint::Blood, bloodStart, bloodEnd}};

ka::RuntimeOptions Headless() {
    ka::RuntimeOptions options;
    options.headless = true;
    options.gameTypes = game::RegisterGameTypes;
    return options;
}

// A blast wound on a limb's picture, painted by the box painter against the whole-picture scan,
// both uploading once; "ratio" is how many box wounds fit in the time of one whole scan.
void BM_WoundBoxAgainstWholeScan(benchmark::State& state) {
    ka::Runtime runtime(Headless());
    const int size = static_cast<int>(state.range(0));
    ka::Texture box(size, size, {0.9f, 0.7f, 0.6f, 1}), whole(size, size, {0.9f, 0.7f, 0.6f, 1});
    benchmark::DoNotOptimize(box.Handle(runtime.Render()));
    benchmark::DoNotOptimize(whole.Handle(runtime.Render()));
    ka::Random boxRandom, wholeRandom;
    using Clock = std::chrono::steady_clock;
    double boxSeconds = 0, wholeSeconds = 0;
    long wounds = 0;
    allocations = 0;
    for (auto _ : state) {
        const float c = static_cast<float>(size) * (0.25f + 0.5f * static_cast<float>(wounds % 7) / 7.0f);
        counting = true;
        const auto t0 = Clock::now();
        game::WoundPainter::PaintWound(box, c, c, blastWound, boxRandom);
        const auto t1 = Clock::now();
        counting = false;
        testsupport::PaintWoundFullScan(whole, c, c, blastWound, wholeRandom);
        const auto t2 = Clock::now();
        boxSeconds += std::chrono::duration<double>(t1 - t0).count();
        wholeSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++wounds;
    }
    state.counters["box_us"] = boxSeconds / wounds * 1e6;
    state.counters["whole_us"] = wholeSeconds / wounds * 1e6;
    state.counters["ratio"] = wholeSeconds / boxSeconds;
    state.counters["allocs_per_wound"] = static_cast<double>(allocations.load()) / wounds;
}
BENCHMARK(BM_WoundBoxAgainstWholeScan)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// A bare range: flat ground and the given number of crates packed in rows around the origin.
struct Range {
    ka::Runtime runtime{Headless()};
    std::vector<ka::RigidBody*> bodies;
    std::vector<glm::vec2> homes;

    // Crates in rows of twenty from the ground up, leaving a gap of one unit around `gap`.
    explicit Range(int crates, glm::vec2 gap = glm::vec2(1000)) {
        ka::CameraShake::Allowed = false;
        ka::SceneObject* ground = runtime.GetEngine().CreateObject("Ground");
        ground->SetLayer("Wall");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<ka::BoxCollider>()->Size = {80, 1};
        for (int i = 0; static_cast<int>(homes.size()) < crates; ++i) {
            const glm::vec2 at{-10 + 1.05f * static_cast<float>(i % 20), 0.5f + 1.05f * static_cast<float>(i / 20)};
            if (glm::length(at - gap) < 1) continue;
            ka::SceneObject* crate = ka::Instantiate(runtime.GetEngine(), "Crate", at);
            bodies.push_back(crate->GetComponent<ka::RigidBody>());
            homes.push_back(at);
        }
        runtime.Loop().Step();
    }
    void PutBack() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->SetPosition(homes[i]);
            bodies[i]->SetRotation(0);
            bodies[i]->SetVelocity({0, 0});
            bodies[i]->SetAngularVelocity(0);
        }
    }
};

// The sweep of one blast among 200 items, with every damage call it makes.
void BM_BlastSweepAmong200Items(benchmark::State& state) {
    Range range(200);
    ka::SceneObject* centre = range.runtime.GetEngine().CreateObject("Centre");
    centre->GetTransform().SetPosition({0, 3, 0});
    for (auto _ : state) {
        state.PauseTiming();
        range.PutBack();
        state.ResumeTiming();
        game::Explosions::Sweep(centre->GetTransform(), 4, 4);
    }
}
BENCHMARK(BM_BlastSweepAmong200Items)->Unit(benchmark::kMicrosecond);

// The whole frame in which a TNT goes off among 200 items: the sweep and its damage calls, the
// physics steps that throw the crates apart, the effects and the drawing. Timed by hand: only
// the frame of the blast counts, not the countdown before it.
void BM_FrameWithABlastAmong200Items(benchmark::State& state) {
    Range range(200, glm::vec2(0, 4.7f));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        range.PutBack();
        auto* tnt = ka::Instantiate(range.runtime.GetEngine(), "TNT", {0, 4.7f})->GetComponent<game::Item>();
        tnt->Freeze();
        tnt->Activate();
        auto* sprite = tnt->GetComponent<ka::SpriteRenderer>();
        double seconds = 0;
        while (sprite->Visible) {
            const auto t0 = Clock::now();
            range.runtime.Loop().Step();
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        }
        state.SetIterationTime(seconds);
        tnt->Object().Destroy();
        range.runtime.Loop().Step();
    }
}
BENCHMARK(BM_FrameWithABlastAmong200Items)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// A target that takes a bullet the way a body will: a wound in its own 32x48 picture, uploaded.
class PaintedTarget : public game::Item {
public:
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}
    void GetDamageFromGun(glm::vec2 point, ka::Collider*, glm::vec2) override {
        const glm::vec2 c = game::WoundPainter::WoundCentre(GetTransform(), *_spriteRenderer, point);
        game::WoundPainter::PaintWound(*picture, c.x, c.y, bulletWound, Context().Rng());
        ++hits;
    }
    std::shared_ptr<ka::Texture> picture;
    long hits = 0;
};

// One shot of a rifle into a body-like target: the ray, the cached lookup, the wound, the upload.
void BM_ShotIntoAPaintedTarget(benchmark::State& state) {
    Range range(0);
    ka::SceneObject* rifle = ka::Instantiate(range.runtime.GetEngine(), "Rifle", {0, 3});
    auto* gun = rifle->GetComponent<game::GunItem>();
    gun->Freeze();
    ka::SceneObject* target = range.runtime.GetEngine().CreateObject("Target");
    target->GetTransform().SetPosition({4, 3.17f, 0});
    auto picture = std::make_shared<ka::Texture>(32, 48, ka::Color{0.9f, 0.7f, 0.6f, 1});
    auto* sprite = target->AddComponent<ka::SpriteRenderer>();
    sprite->SetSprite(ka::Sprite::Create(picture, {0, 0, 32, 48}));
    target->AddComponent<ka::BoxCollider>()->Size = {1, 1.5f};
    auto* painted = target->AddComponent<PaintedTarget>();
    painted->picture = picture;
    range.runtime.Loop().Step();
    benchmark::DoNotOptimize(picture->Handle(range.runtime.Render()));
    for (auto _ : state) gun->Activate();
    state.counters["hit_share"] = static_cast<double>(painted->hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShotIntoAPaintedTarget)->Unit(benchmark::kMicrosecond);

}  // namespace

// Joins the registry as the program starts, as the benchmarks in this file do.
[[maybe_unused]] const bool registered = (ka::RegisterComponent<PaintedTarget, game::Item>(ka::TypeRegistry::Default(), "PaintedTarget"), true);
