#include "engine/automation/Scenario.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/runtime/Runtime.h"
#include "engine/automation/StepTable.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/JsonFile.h"
#include "engine/loop/GameLoop.h"

namespace ka {
namespace {
std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// A misspelt argument ("unti") would otherwise be ignored and the step do something else.
void CheckArguments(const nlohmann::json& step, const std::string& name, const std::vector<std::string>& accepted,
                    const std::string& where) {
    for (const auto& [key, value] : step.items()) {
        if (key == name || std::find(accepted.begin(), accepted.end(), key) != accepted.end()) continue;
        throw ScenarioError(where + Quoted(key) + ": unknown argument of " + name + "; it takes " +
                            (accepted.empty() ? "none" : Listed(accepted)));
    }
}

// The one key of a step that names a known step; its other keys are its arguments.
std::string StepName(const nlohmann::json& step, const StepTable& steps) {
    std::string found;
    for (const auto& [key, value] : step.items())
        if (steps.Find(key)) {
            if (!found.empty()) return "";
            found = key;
        }
    return found;
}
void CheckStep(const nlohmann::json& step, const StepTable& steps, const std::string& where) {
    if (!step.is_object() || step.empty()) throw ScenarioError(where + "expected an object such as {\"wait\": 10}");
    const std::string name = StepName(step, steps);
    if (name.empty())
        throw ScenarioError(where + "expected exactly one step name among its keys " + Preview(step) + "; the steps are " +
                            Listed(steps.Names()));
    CheckArguments(step, name, steps.Get(name).arguments, where);
}
}  // namespace

void Scenario::RunSteps(Runtime& runtime, const nlohmann::json& steps) {
    if (!steps.is_array()) throw ScenarioError("\"steps\" is a list of steps");
    const StepTable& known = runtime.Steps();
    auto where = [](size_t i) { return "steps[" + std::to_string(i) + "]: "; };
    // All are checked before any runs: a misspelt last step must not waste a long recording.
    for (size_t i = 0; i < steps.size(); ++i) CheckStep(steps[i], known, where(i));
    for (size_t i = 0; i < steps.size(); ++i) {
        if (runtime.Loop().QuitRequested()) return;
        try {
            known.Get(StepName(steps[i], known)).handler(runtime, steps[i]);
        } catch (const std::exception& e) {
            throw ScenarioError(where(i) + e.what());
        }
    }
}

Scenario Scenario::Load(const std::filesystem::path& file, const StepTable& steps) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScenarioError(file.string() + ": cannot open the scenario file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, steps);
}

Scenario Scenario::Parse(const std::string& text, const std::filesystem::path& file, const StepTable& steps) {
    // The longest shipped scenario is 5 KB; a file of megabytes is not a script, and parsing one
    // would keep a quit waiting for seconds (a quarter of a second at this size, under ASan).
    constexpr std::size_t LargestScenario = 256u << 10;
    if (text.size() > LargestScenario)
        throw ScenarioError(file.string() + ": the scenario is larger than " + std::to_string(LargestScenario >> 10) + " KB");
    Scenario scenario;
    scenario._file = file;
    nlohmann::json root;
    try {
        root = ParseJson(text, file.string());
    } catch (const LoadError& e) {
        throw ScenarioError(e.what());
    }
    if (!root.is_object() || !root.contains("steps") || !root["steps"].is_array())
        throw ScenarioError(file.string() + ": expected {\"steps\": [...]}");
    for (const auto& [key, value] : root.items())
        if (key != "steps") throw ScenarioError(file.string() + ": " + key + ": unknown key; a scenario has steps");
    scenario._steps = root["steps"];
    for (size_t i = 0; i < scenario._steps.size(); ++i)
        CheckStep(scenario._steps[i], steps, file.string() + ": steps[" + std::to_string(i) + "]: ");
    return scenario;
}

void Scenario::Run(Runtime& runtime) const {
    // Every frame of the fixed length for the run, then back to the loop's own clock.
    struct FixedFrames {
        GameLoop& loop;
        std::optional<float> before;
        ~FixedFrames() { loop.SetFixedFrameTime(before); }
    } fixed{runtime.Loop(), runtime.Loop().FixedFrameTime()};
    runtime.Loop().SetFixedFrameTime(runtime.Options().headlessFrameTime);
    const StepTable& known = runtime.Steps();
    for (size_t i = 0; i < _steps.size(); ++i) {
        if (runtime.Loop().QuitRequested()) return;  // the rest of the run is not wanted
        const auto& step = _steps[i];
        const std::string name = StepName(step, known);
        try {
            known.Get(name).handler(runtime, step);
        } catch (const std::exception& e) {
            throw ScenarioError(_file.string() + ": steps[" + std::to_string(i) + "] (" + name + "): " + e.what());
        }
    }
}

}  // namespace ka
