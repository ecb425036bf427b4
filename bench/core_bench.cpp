/*
 * Times four engine paths without the rest of the game: building a template, running a frame over
 * idle components, invoking a signal and running a frame over waiting routines. Each benchmark
 * makes its own engine, fills it before its timed loop and then repeats a single operation. They
 * share one small component, which serves in turn as template part, idle object, listener and
 * routine owner. Two of them check what they built and stop with an error, so a broken setup can't
 * pass for a fast result.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Signal.h"
#include "engine/data/Instantiate.h"

namespace ka {
namespace {

// A component that is there and does nothing, like most of a scene on most frames.
class BenchIdle : public Component {
public:
    int Value = 0;
    static void Declare(Fields<BenchIdle>& f) { f.Field("Value", &BenchIdle::Value); }
    void OnPing(int v) { Value += v; }

    // Never finishes: after a wake it waits again, so the number of live routines doesn't fall as
    // frames run.
    Routine Sleep() {
        for (;;) co_await Wait(1000);
    }

protected:
    // Empty, so a frame's time is the engine's own and not the component's.
    void Update() override {}
};

// A 20-object template (a root, four limbs of four parts, three loose parts) in a temporary root.
class BenchAssets {
public:
    BenchAssets() {
        // mkdtemp writes the unique name over the six X's, so the pattern has to be a string it
        // can change.
        std::string pattern = (std::filesystem::temp_directory_path() / "ka-bench-XXXXXX").string();
        _dir = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(_dir / "templates");
        std::string limbs;
        for (int limb = 0; limb < 4; ++limb) {
            std::string node = R"({"name": "Part3", "components": [{"type": "BenchIdle", "Value": 3}]})";
            // Built from the inside out: Part3 is wrapped in Part2, then Part1, then Part0, giving
            // a chain four deep.
            for (int part = 2; part >= 0; --part)
                node = R"({"name": "Part)" + std::to_string(part) + R"(", "position": [0, 1], "components": [{"type": "BenchIdle"}], "children": [)" + node + "]}";
            limbs += node + ",";
        }
        // Every limb ends in a comma because these follow; only the last loose part goes without,
        // as JSON allows no trailing comma.
        for (int loose = 0; loose < 3; ++loose)
            limbs += R"({"name": "Loose)" + std::to_string(loose) + R"(", "components": [{"type": "BenchIdle"}]})" + (loose < 2 ? "," : "");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before an engine reads it.
        std::ofstream(_dir / "templates/Figure.json")
            << R"({"name": "Figure", "components": [{"type": "BenchIdle"}], "children": [)" << limbs << "]}";
    }
    ~BenchAssets() { std::filesystem::remove_all(_dir); }
    std::vector<std::filesystem::path> Roots() const { return {_dir, KA_ASSET_DIR}; }

private:
    std::filesystem::path _dir;
};

size_t CountObjects(const SceneObject& o) {
    size_t n = 1;
    for (const auto& c : o.Children()) n += CountObjects(*c);
    return n;
}

void InstantiateTemplate20(benchmark::State& state) {
    // Declared before the engine, so the folder is removed only after the engine is gone.
    BenchAssets assets;
    Engine engine(assets.Roots());
    // The template names this type, so it is registered before the first Instantiate.
    RegisterComponent<BenchIdle, Component>(engine.Types(), "BenchIdle");
    SceneObject* probe = Instantiate(engine, "Figure", {0, 0});
    // 1 root + 4 × 4 limb parts + 3 loose parts = 20.
    if (!probe || CountObjects(*probe) != 20) {
        state.SkipWithError("the template did not build 20 objects");
        return;
    }
    int built = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Instantiate(engine, "Figure", {1, 2}, 30));
        if (++built == 500) {  // keep the scene small; clearing it is not what is measured
            state.PauseTiming();
            for (const auto& root : engine.Roots()) root->Destroy();
            engine.FlushDestroyed();
            built = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(InstantiateTemplate20);

void FrameWith1000IdleComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.CreateObject("Idle")->AddComponent<BenchIdle>();
    engine.Frame(1 / 60.f);
    for (auto _ : state) engine.Frame(1 / 60.f);
}
BENCHMARK(FrameWith1000IdleComponents)->Unit(benchmark::kMicrosecond);

void SignalWith1000ListenersHalfDestroyed(benchmark::State& state) {
    Engine engine;
    Signal<int> ping;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = engine.CreateObject("Listener");
        ping.Add(o->AddComponent<BenchIdle>(), &BenchIdle::OnPing);
        objects.push_back(o);
    }
    // Even indexes go, leaving 500 listeners; none is taken off the signal by hand.
    for (int i = 0; i < 1000; i += 2) objects[i]->Destroy();
    engine.FlushDestroyed();
    for (auto _ : state) ping.Invoke(1);
}
BENCHMARK(SignalWith1000ListenersHalfDestroyed)->Unit(benchmark::kMicrosecond);

void FrameWith10000WaitingRoutines(benchmark::State& state) {
    Engine engine;
    for (int owner = 0; owner < 100; ++owner) {
        auto* c = engine.CreateObject("Sleeper")->AddComponent<BenchIdle>();
        for (int i = 0; i < 100; ++i) c->StartRoutine(c->Sleep());
    }
    if (engine.Routines().Count() != 10000) {
        state.SkipWithError("routines did not start");
        return;
    }
    // Run untimed, so work done only on the first frame stays out of the result.
    engine.Frame(1 / 60.f);
    for (auto _ : state) engine.Frame(1 / 60.f);
}
BENCHMARK(FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ka
