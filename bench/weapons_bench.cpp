#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "../tests/support/FullScanWound.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/scene/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/GameTypes.h"
#include "game/bodies/WoundPainter.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/GunItem.h"

// Wounds must paint without an allocation.
#include "AllocationCounter.h"

namespace {

using game::WoundRing;

const ka::Color bloodStart{0.6f, 0.02f, 0.02f, 1}, bloodEnd{0.3f, 0, 0, 1};
const std::vector<WoundRing> blastWound{{25, WoundRing::Test::Opaque, WoundRing::Paint::Blood, bloodStart, bloodEnd},
                                        {16, WoundRing::Test::Opaque, WoundRing::Paint::Cut}};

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
    using Clock = std::chrono::steady_clock;
    ka::Random forBox, forWhole;
    double boxSeconds = 0, wholeSeconds = 0;
    long wounds = 0;
    allocations = 0;
    for (auto _ : state) {
        const float c = static_cast<float>(size) * (0.25f + 0.5f * static_cast<float>(wounds % 7) / 7.0f);
        counting = true;
        const auto t0 = Clock::now();
        game::WoundPainter::PaintWound(box, c, c, blastWound, forBox);
        const auto t1 = Clock::now();
        counting = false;
        testsupport::PaintWoundFullScan(whole, c, c, blastWound, forWhole);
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
    ka::Engine& engine = runtime.GetEngine();
    std::vector<ka::RigidBody*> bodies;
    std::vector<glm::vec2> homes;

    // Crates in rows of twenty from the ground up, leaving a gap of one unit around `gap`.
    explicit Range(int crates, glm::vec2 gap = glm::vec2(1000)) {
        engine.Ensure<ka::CameraShakeSettings>().allowed = false;
        ka::SceneObject* eye = engine.CreateObject("Camera");
        eye->GetTransform().SetPosition({0, 5, -10});
        eye->AddComponent<ka::Camera>()->OrthographicSize = 8;
        ka::SceneObject* ground = engine.CreateObject("Ground");
        ground->SetLayer("Wall");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<ka::BoxCollider>()->Size = {80, 1};
        for (int i = 0; static_cast<int>(homes.size()) < crates; ++i) {
            const glm::vec2 at{-10 + 1.05f * static_cast<float>(i % 20), 0.5f + 1.05f * static_cast<float>(i / 20)};
            if (glm::length(at - gap) < 1) continue;
            ka::SceneObject* crate = ka::Instantiate(engine, "Crate", at);
            bodies.push_back(crate->GetComponent<ka::RigidBody>());
            homes.push_back(at);
        }
        runtime.Loop().RunFrames(1);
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

// The sweep of one blast among 200 items and as many humans as the argument, with every damage
// call it makes: each limb of a human inside is wounded and the human dies.
void BM_BlastSweepAmong200Items(benchmark::State& state) {
    Range range(200);
    for (int i = 0; i < state.range(0); ++i) ka::Instantiate(range.engine, "Human", {-3.5f + 0.35f * static_cast<float>(i), 12});
    range.runtime.Loop().RunFrames(1);
    ka::SceneObject* centre = range.engine.CreateObject("Centre");
    centre->GetTransform().SetPosition({0, 11.5f, 0});
    for (auto _ : state) {
        state.PauseTiming();
        range.PutBack();
        state.ResumeTiming();
        game::Explosions::Sweep(centre->GetTransform(), 4, 4);
    }
}
BENCHMARK(BM_BlastSweepAmong200Items)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// The whole frame in which a TNT goes off among 200 items: the sweep and its damage calls, the
// physics steps that throw the crates apart, the effects, and the drawing (by the software
// renderer of headless runs, slower than a phone's). Timed by hand: only the frame of the blast
// counts, not the countdown before it.
void BM_FrameWithABlastAmong200Items(benchmark::State& state) {
    Range range(200, glm::vec2(0, 4.7f));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        range.PutBack();
        auto* tnt = ka::Instantiate(range.engine, "TNT", {0, 4.7f})->GetComponent<game::Item>();
        tnt->Freeze();
        tnt->Activate();
        auto* sprite = tnt->GetComponent<ka::SpriteRenderer>();
        double seconds = 0;
        while (sprite->Visible) {
            const auto t0 = Clock::now();
            range.runtime.Loop().RunFrames(1);
            range.runtime.Render().DrawFrame();
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        }
        state.SetIterationTime(seconds);
        tnt->Object().Destroy();
        range.runtime.Loop().RunFrames(1);
    }
}
BENCHMARK(BM_FrameWithABlastAmong200Items)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// One shot of a rifle into a human's chest: the ray, the cached lookup, the blood spray, the wound
// in the limb's own picture and its upload, the push.
void BM_ShotIntoAHuman(benchmark::State& state) {
    Range range(0);
    auto* gun = ka::Instantiate(range.engine, "Rifle", {-3, 1.9f})->GetComponent<game::GunItem>();
    gun->Freeze();
    ka::Instantiate(range.engine, "Human", {2, 1.6f});
    range.runtime.Loop().RunFrames(3);
    for (auto _ : state) gun->Activate();
}
BENCHMARK(BM_ShotIntoAHuman)->Unit(benchmark::kMicrosecond);

}  // namespace
