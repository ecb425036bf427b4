// The living bodies' own costs on the first map, each a whole drawn frame of the headless game at
// 60 frames a second, on one core:
// - twenty humans standing still (physics paused, so only the routines change between the two
//   runs) with and without acid running on every limb: the difference is the cost of the pixel
//   routines and of uploading each changed picture once per frame (the pictures were drawn in the
//   warm-up, so they have the renderer's copies to upload into; the timed frames are not drawn);
// - fifty creatures hopping about among thirty humans, physics running: the frame must stay
//   under 16.7 ms. The headless renderer draws in software, so the drawn figure is the worst case.
#include <benchmark/benchmark.h>

#include <vector>

#include "ReturningPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/loop/GameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "game/bodies/RagdollItem.h"
#include "game/creatures/LivingItem.h"
#include "game/syringes/SyringeItem.h"

namespace {

constexpr float HipHeight = 0.885f;
// Long enough for every limb's acid routine, 0.05 s a pixel, to be still running.
constexpr int FramesPerAcid = 300;

ka::RuntimeOptions Headless() {
    ka::RuntimeOptions options;
    options.headless = true;
    options.gameTypes = game::RegisterGameTypes;
    return options;
}

struct Map {
    Map() : runtime(Headless()) {
        AsReturningPlayer(runtime);
        ka::LoadSceneNow(Engine(), "Play");
    }
    ka::Engine& Engine() { return runtime.GetEngine(); }
    game::RagdollItem* Human(float x) {
        return ka::Instantiate(Engine(), "Human", {x, HipHeight}, 0)->GetComponent<game::RagdollItem>();
    }
    // Drawn as a window's would be (only drawn pictures are uploaded when they change), unless
    // only the simulation is timed.
    void Frames(int count, bool draw = true) {
        for (int i = 0; i < count; ++i) {
            runtime.Loop().RunFrames(1);
            if (draw) runtime.Render().DrawFrame();
        }
    }
    ka::Runtime runtime;
};

void BM_TwentyHumansUnderAcid(benchmark::State& state) {
    const bool acid = state.range(0) != 0;
    Map map;
    std::vector<game::RagdollItem*> humans;
    for (int i = 0; i < 20; ++i) humans.push_back(map.Human(-9.5f + i));
    auto* syringe = ka::Instantiate(map.Engine(), "SyringeAcid", {0, 30}, 0)->GetComponent<game::SyringeItem>();
    map.Frames(120);  // the bodies settle, and every picture has been drawn once
    map.runtime.Physics().SetMode(ka::SimulationMode::Script);
    int frame = 0;
    for (auto _ : state) {
        if (acid && frame % FramesPerAcid == 0) {
            state.PauseTiming();
            for (game::RagdollItem* human : humans) human->InjectAcidSyringe(*syringe);
            state.ResumeTiming();
        }
        map.Frames(1, false);  // the pictures, drawn before, are uploaded when they change
        ++frame;
    }
    state.counters["routines"] = static_cast<double>(map.Engine().Routines().Count());
    state.SetLabel(acid ? "acid on every limb" : "no routines");
}
BENCHMARK(BM_TwentyHumansUnderAcid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FiftyCreaturesAndThirtyHumans(benchmark::State& state) {
    Map map;
    for (int i = 0; i < 30; ++i) map.Human(-14.5f + i);
    for (int i = 0; i < 50; ++i)
        ka::Instantiate(map.Engine(), i % 2 ? "Frog" : "Rabbit", {-12.0f + (i % 25), 3.0f + (i / 25)}, 0);
    map.Frames(180);  // they land and start hopping
    const bool draw = state.range(0) != 0;
    for (auto _ : state) map.Frames(1, draw);
    state.SetLabel(draw ? "drawn (software, headless)" : "simulation only");
}
BENCHMARK(BM_FiftyCreaturesAndThirtyHumans)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
