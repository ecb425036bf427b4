// The steps every scenario can use: frames, scenes, templates, time and state dumps.
#include <fstream>

#include "engine/automation/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/automation/StepArgs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StateDump.h"

namespace ka {
namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    if (!out) throw ScenarioError("cannot write " + path);
    out << text;
    if (!out) throw ScenarioError("cannot write " + path);
}

const bool registered = [] {
    // {"wait": 30} frames, or {"wait": 1.5, "unit": "seconds"} of game time.
    Scenario::AddStep("wait", {"unit"}, [](Runtime& rt, const nlohmann::json& step) {
        if (steps::Has(step, "unit")) {
            if (steps::String(step, "unit") != "seconds") throw ScenarioError("\"unit\" is \"seconds\" or absent (frames)");
            const double until = Time::GameTime() + steps::Number(step, "wait");
            while (Time::GameTime() < until - 1e-9) rt.Frame();
            return;
        }
        const int frames = steps::Whole(step, "wait");
        for (int i = 0; i < frames; ++i) rt.Frame();
    });
    Scenario::AddStep("load", {}, [](Runtime&, const nlohmann::json& step) {
        const std::string scene = steps::String(step, "load");
        if (!LoadSceneNow(scene)) throw ScenarioError("the scene \"" + scene + "\" cannot be loaded: " + LastLoggedError());
    });
    // {"spawn": "Crate", "at": [0, 3], "rotation": 15}
    Scenario::AddStep("spawn", {"at", "rotation", "name"}, [](Runtime&, const nlohmann::json& step) {
        const std::string name = steps::String(step, "spawn");
        const glm::vec2 at = steps::Has(step, "at") ? steps::Point(step, "at") : glm::vec2(0);
        const float rotation = steps::Has(step, "rotation") ? steps::Number(step, "rotation") : 0.0f;
        SceneObject* object = Instantiate(name, at, rotation);
        if (!object) throw ScenarioError("the template \"" + name + "\" cannot be made: " + LastLoggedError());
        if (steps::Has(step, "name")) object->SetName(steps::String(step, "name"));
    });
    Scenario::AddStep("timeScale", {}, [](Runtime&, const nlohmann::json& step) {
        Time::SetTimeScale(steps::Number(step, "timeScale"));
    });
    Scenario::AddStep("dump", {}, [](Runtime&, const nlohmann::json& step) {
        WriteFile(steps::String(step, "dump"), DumpScene().dump(2) + "\n");
    });
    // {"destroy": "Crate"}: an object by its path in the scene.
    Scenario::AddStep("destroy", {}, [](Runtime&, const nlohmann::json& step) {
        const std::string path = steps::String(step, "destroy");
        SceneObject* object = Engine::Get().Find(path);
        if (!object) throw ScenarioError("no object at \"" + path + "\"");
        object->Destroy();
    });
    return true;
}();

}  // namespace
}  // namespace ka
