// The machines and their menu in the whole headless play scene.
//
// ItemMenuOpen: from the double tap's call into the menu to the panel laid out beside the finger,
// with the car's "Power" button made and placed (the goal: under 1 ms). MenuOpenFrames: whole
// frames with the menu standing open over a car; `allocs_per_frame` counts every heap allocation
// of such a frame and `allocs_per_frame_closed` the same frame with the menu shut, so the two
// together show what an open menu costs (the goal: nothing). MachinesRunning: frames with a fleet
// of cars driving and jets pushing, and the allocations of such a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ReturningPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/loop/GameLoop.h"
#include "game/GameTypes.h"
#include "game/items/Item.h"
#include "game/ui/ItemMenu.h"

#include "AllocationCounter.h"

namespace {

struct PlayScene {
    PlayScene() : runtime(Options()) {
        AsReturningPlayer(runtime);
        if (!ka::LoadSceneNow(runtime.GetEngine(), "Play")) std::abort();
        car = ka::Instantiate(runtime.GetEngine(), "Car", {-8, 0.8f}, 0);
        if (!car) std::abort();
        runtime.Loop().RunFrames(60);
        menu = runtime.GetEngine().Find("PlayScreen/ItemMenu")->GetComponent<game::ItemMenu>();
    }
    static ka::RuntimeOptions Options() {
        ka::RuntimeOptions options;
        options.headless = true;
        options.gameTypes = game::RegisterGameTypes;
        return options;
    }
    long AllocationsPerFrame(int frames) {
        allocations = 0;
        counting = true;
        runtime.Loop().RunFrames(frames);
        counting = false;
        return allocations / frames;
    }

    ka::Runtime runtime;
    ka::SceneObject* car = nullptr;
    game::ItemMenu* menu = nullptr;
};

void ItemMenuOpen(benchmark::State& state) {
    PlayScene scene;
    for (auto _ : state) {
        scene.menu->ShowMenuItem(*scene.car);
        benchmark::DoNotOptimize(scene.menu->IsOpenItemMenu());
        state.PauseTiming();
        scene.menu->HideMenuItem();
        scene.runtime.Loop().RunFrames(1);  // the last opening's buttons go at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(ItemMenuOpen)->Unit(benchmark::kMicrosecond);

void MenuOpenFrames(benchmark::State& state) {
    PlayScene scene;
    const long closed = scene.AllocationsPerFrame(60);
    scene.menu->ShowMenuItem(*scene.car);
    scene.runtime.Loop().RunFrames(2);
    const long open = scene.AllocationsPerFrame(60);
    for (auto _ : state) scene.runtime.Loop().RunFrames(1);
    state.counters["allocs_per_frame"] = static_cast<double>(open);
    state.counters["allocs_per_frame_closed"] = static_cast<double>(closed);
}
BENCHMARK(MenuOpenFrames)->Unit(benchmark::kMillisecond);

void MachinesRunning(benchmark::State& state) {
    PlayScene scene;
    ka::Engine& engine = scene.runtime.GetEngine();
    std::vector<game::Item*> machines;
    for (int i = 0; i < state.range(0); ++i) {
        const float x = -18.0f + static_cast<float>(i % 12) * 3;
        const float y = 1.0f + static_cast<float>(i / 12) * 1.5f;
        // The jets lie on their sides and push along the ground, so they stay on the map.
        ka::SceneObject* object = i % 2 ? ka::Instantiate(engine, "JetEngine", {x, y}, -90) : ka::Instantiate(engine, "Car", {x, y}, 0);
        if (object) machines.push_back(object->GetComponent<game::Item>());
    }
    scene.runtime.Loop().RunFrames(1);
    for (game::Item* machine : machines) machine->Activate();
    scene.runtime.Loop().RunFrames(30);
    const long perFrame = scene.AllocationsPerFrame(60);
    for (auto _ : state) scene.runtime.Loop().RunFrames(1);
    state.counters["allocs_per_frame"] = static_cast<double>(perFrame);
}
BENCHMARK(MachinesRunning)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
