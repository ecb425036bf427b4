#include <benchmark/benchmark.h>

#include "ReturningPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"

namespace ka {
namespace {

RuntimeOptions Headless() { return RuntimeOptions{.headless = true, .gameTypes = game::RegisterGameTypes}; }

const char* const maps[] = {"Play", "Rooftops", "Hills"};

// One frame run and drawn on the software renderer, as the player first sees it.
void DrawnFrame(Runtime& runtime) {
    runtime.Loop().RunFrames(1);
    benchmark::DoNotOptimize(runtime.Render().FramePixels().data());
}

// What the fade covers: from the map button (the scene changer's load, at the fade's darkest) to
// the first drawn frame of the map. A map seen before in the run finds its pictures loaded.
void BM_MenuToMapChange(benchmark::State& state) {
    Runtime runtime(Headless());
    AsReturningPlayer(runtime);
    const char* map = maps[state.range(0)];
    LoadSceneNow(runtime.GetEngine(), "MainMenu");
    DrawnFrame(runtime);
    for (auto _ : state) {
        LoadSceneNow(runtime.GetEngine(), map);
        DrawnFrame(runtime);
        state.PauseTiming();
        LoadSceneNow(runtime.GetEngine(), "MainMenu");
        DrawnFrame(runtime);
        state.ResumeTiming();
    }
    state.SetLabel(map);
}
BENCHMARK(BM_MenuToMapChange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The same change the first time in a run: the map's templates and pictures are read from disk.
void BM_MenuToMapChangeFirstTime(benchmark::State& state) {
    const char* map = maps[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        {
            Runtime runtime(Headless());
            AsReturningPlayer(runtime);
            LoadSceneNow(runtime.GetEngine(), "MainMenu");
            DrawnFrame(runtime);
            state.ResumeTiming();
            LoadSceneNow(runtime.GetEngine(), map);
            DrawnFrame(runtime);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel(map);
}
BENCHMARK(BM_MenuToMapChangeFirstTime)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(10);

// A cold start: the engine and its services made, the menu scene built, its first frame drawn.
void BM_ColdStartToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        {
            Runtime runtime(Headless());
            LoadSceneNow(runtime.GetEngine(), "MainMenu");
            DrawnFrame(runtime);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace ka
