// The steps every scenario can use: frames, scenes, templates, time and state dumps.
#include <fstream>

#include "engine/automation/EngineSteps.h"
#include "engine/runtime/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/automation/StepArgs.h"
#include "engine/automation/StepTable.h"
#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StateDump.h"

namespace ka {
namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::path file(path);
    std::error_code ec;
    // An error in making the directories is ignored here, because opening the file then fails and
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    if (!out) throw ScenarioError("cannot write " + path);
    out << text;
    if (!out) throw ScenarioError("cannot write " + path);
}

// A wait in game time may take longer than its seconds in frames while time runs slow; it may take
// this many times longer before the scenario is stopped as one that would never go on.
constexpr double SlowestTimeScale = 0.01;
// An hour of game time is longer than any scenario watches, and keeps the frame limit within an int.
constexpr double LongestWaitSeconds = 3600;

void WaitSeconds(Runtime& rt, double seconds) {
    if (!(seconds >= 0 && seconds <= LongestWaitSeconds))
        throw ScenarioError("\"wait\" in seconds is from 0 to " + std::to_string(static_cast<int>(LongestWaitSeconds)) +
                            ", got " + std::to_string(seconds));
    const Clock& clock = rt.GetEngine().Time();
    const double until = clock.GameTime() + seconds;
    const float frameTime = rt.Loop().FixedFrameTime().value_or(1.0f / 60.0f);
    const int frameLimit = static_cast<int>(seconds / frameTime / SlowestTimeScale) + 60;
    const LoopEnd end = rt.Loop().RunUntil([&] { return clock.GameTime() >= until - 1e-9; }, frameLimit);
    if (end == LoopEnd::FrameLimit)
        throw ScenarioError("a wait of " + std::to_string(seconds) + " s of game time did not end within " +
                            std::to_string(frameLimit) + " frames: the time scale is " +
                            std::to_string(clock.TimeScale()) + (clock.TimeScale() == 0 ? ", so game time stands still" : ""));
}

}  // namespace

void RegisterCoreSteps(StepTable& table) {
    // {"wait": 30} frames, or {"wait": 1.5, "unit": "seconds"} of game time.
    table.Add("wait", {"unit"}, [](Runtime& rt, const nlohmann::json& step) {
        if (steps::Has(step, "unit")) {
            if (steps::String(step, "unit") != "seconds") throw ScenarioError("\"unit\" is \"seconds\" or absent (frames)");
            WaitSeconds(rt, steps::Number(step, "wait"));
            return;
        }
        rt.Loop().RunFrames(steps::Whole(step, "wait"));
    });
    table.Add("load", {}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string scene = steps::String(step, "load");
        const Loaded<void> loaded = LoadSceneNow(rt.GetEngine(), scene);
        if (!loaded) throw ScenarioError("the scene " + Quoted(scene) + " cannot be loaded: " + loaded.Why());
    });
    // {"spawn": "Crate", "at": [0, 3], "rotation": 15}
    table.Add("spawn", {"at", "rotation", "name"}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string name = steps::String(step, "spawn");
        const glm::vec2 at = steps::Has(step, "at") ? steps::Point(step, "at") : glm::vec2(0);
        const float rotation = steps::Has(step, "rotation") ? steps::Number(step, "rotation") : 0.0f;
        const Loaded<SceneObject*> made = TryInstantiate(rt.GetEngine(), name, at, rotation);
        if (!made) throw ScenarioError("the template " + Quoted(name) + " cannot be made: " + made.Why());
        if (steps::Has(step, "name")) made.Value()->SetName(steps::String(step, "name"));
    });
    table.Add("timeScale", {}, [](Runtime& rt, const nlohmann::json& step) {
        rt.GetEngine().Time().SetTimeScale(steps::Number(step, "timeScale"));
    });
    table.Add("dump", {}, [](Runtime& rt, const nlohmann::json& step) {
        WriteFile(steps::String(step, "dump"), DumpScene(rt.GetEngine()).dump(2) + "\n");
    });
    // {"destroy": "Crate"}: an object by its path in the scene.
    table.Add("destroy", {}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string path = steps::String(step, "destroy");
        SceneObject* object = rt.GetEngine().Find(path);
        if (!object) throw ScenarioError("no object at " + Quoted(path));
        object->Destroy();
    });
    // {"call": "Settings", "component": "Settings", "method": "SetSound", "argument": 0.5}: a method
    // the component declares for data to call, as an interface listener would call it.
    table.Add("call", {"component", "method", "argument"}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string path = steps::String(step, "call");
        const std::string typeName = steps::String(step, "component");
        const std::string methodName = steps::String(step, "method");
        SceneObject* object = rt.GetEngine().Find(path);
        if (!object) throw ScenarioError("no object at " + Quoted(path));
        const TypeInfo* type = rt.GetEngine().Types().Find(typeName);
        if (!type) throw ScenarioError("no component type " + Quoted(typeName));
        const MethodInfo* method = type->FindMethod(methodName);
        if (!method || !method->call)
            throw ScenarioError("the component type " + Quoted(typeName) + " has no method " + Quoted(methodName) + " to call");
        for (const auto& component : object->Components())
            if (component->Type() && component->Type()->IsA(*type)) {
                method->call(*component, steps::Has(step, "argument") ? step["argument"] : nlohmann::json());
                return;
            }
        throw ScenarioError("the object " + Quoted(path) + " has no " + Shortened(typeName));
    });
}

}  // namespace ka
