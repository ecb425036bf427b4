// The rope's drawn chain: 100 ropes of 20 points each stepped as one frame does (50 constraint
// passes each), on their own and inside the whole headless game with every rope joining two
// crates. `allocs_per_frame` counts the heap allocations of a frame; the chains must make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/RigidBody.h"
#include "game/GameTypes.h"
#include "game/connections/MergeRope.h"
#include "game/connections/VerletChain.h"
#include "game/items/Item.h"

namespace {

constexpr int Ropes = 100;
constexpr int Points = 20;  // a rope of five units
constexpr float Spacing = 0.25f;
constexpr float FixedStep = 0.02f;

// Every rope's lower end swings, so the chains never come to rest.
void BM_RopeChains(benchmark::State& state) {
    std::vector<std::vector<game::RopeSegment>> chains(Ropes);
    std::vector<std::vector<glm::vec2>> lines(Ropes);
    for (int r = 0; r < Ropes; ++r) {
        game::VerletChain::Hang(chains[static_cast<size_t>(r)], {static_cast<float>(r), 5}, Points, Spacing);
        game::VerletChain::Draw(chains[static_cast<size_t>(r)], lines[static_cast<size_t>(r)]);  // as a rope does when built
    }
    long frame = 0, frames = 0;
    allocations = 0;
    for (auto _ : state) {
        counting = true;
        for (int r = 0; r < Ropes; ++r) {
            const auto i = static_cast<size_t>(r);
            const float swing = 3.5f * std::sin(0.05f * static_cast<float>(frame) + 0.1f * static_cast<float>(r));
            const glm::vec2 top{static_cast<float>(r), 5}, end = top + glm::vec2(swing, -3.5f);
            game::VerletChain::Step(chains[i], Spacing, top, end, FixedStep);
            game::VerletChain::Draw(chains[i], lines[i]);
        }
        counting = false;
        benchmark::DoNotOptimize(lines.data());
        ++frame;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / static_cast<double>(frames);
    state.counters["ropes"] = Ropes;
}
BENCHMARK(BM_RopeChains)->Unit(benchmark::kMillisecond);

ka::RuntimeOptions Headless() {
    ka::RuntimeOptions options;
    options.headless = true;
    options.gameTypes = game::RegisterGameTypes;
    return options;
}

// The same ropes in the game: each hangs a crate from a frozen crate and swings, and a frame runs
// the whole engine (physics, the ropes' updates, everything else) without drawing.
void BM_GameFrameWith100Ropes(benchmark::State& state) {
    ka::Runtime runtime(Headless());
    ka::Engine& engine = runtime.GetEngine();
    game::MergeRope* last = nullptr;
    for (int r = 0; r < Ropes; ++r) {
        const glm::vec2 top{static_cast<float>(r - Ropes / 2) * 3, 20};  // well within the world's edges
        ka::SceneObject* anchor = ka::Instantiate(engine, "Crate", top);
        anchor->GetComponent<game::Item>()->Freeze();
        ka::SceneObject* weight = ka::Instantiate(engine, "Crate", top + glm::vec2(3, -4));
        auto* rope = ka::Instantiate(engine, "MergeRope", glm::vec2(0))->GetComponent<game::MergeRope>();
        rope->SetMerge(*anchor->GetComponent<ka::RigidBody>(), *weight->GetComponent<ka::RigidBody>(), glm::vec3(top, 0),
                       glm::vec3(top + glm::vec2(3, -4), 0));
        last = rope;
    }
    runtime.Loop().RunFrames(10);
    const glm::vec2 before = last->Segments()[10].posNow;
    long frames = 0;
    allocations = 0;
    for (auto _ : state) {
        counting = true;
        runtime.Loop().RunFrames(1);
        counting = false;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / static_cast<double>(frames);
    state.counters["swing"] = glm::distance(before, last->Segments()[10].posNow);  // not at rest
    state.counters["ropes"] = last->IsInit() ? Ropes : 0;
}
BENCHMARK(BM_GameFrameWith100Ropes)->Unit(benchmark::kMillisecond);

}  // namespace
