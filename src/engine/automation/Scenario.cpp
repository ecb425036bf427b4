#include "engine/automation/Scenario.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/LoadError.h"
#include "engine/data/JsonFile.h"

namespace ka {
namespace {
std::map<std::string, Scenario::StepHandler>& Handlers() {
    static std::map<std::string, Scenario::StepHandler> handlers;
    return handlers;
}

// The one key of a step that names a known step; its other keys are its arguments.
std::string StepName(const nlohmann::json& step) {
    std::string found;
    for (const auto& [key, value] : step.items())
        if (Handlers().count(key)) {
            if (!found.empty()) return "";
            found = key;
        }
    return found;
}
}  // namespace

void Scenario::AddStep(std::string name, StepHandler handler) { Handlers()[std::move(name)] = std::move(handler); }

std::vector<std::string> Scenario::StepNames() {
    std::vector<std::string> names;
    for (const auto& [name, handler] : Handlers()) names.push_back(name);
    return names;
}

Scenario Scenario::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScenarioError(file.string() + ": cannot open the scenario file");
    std::ostringstream text;
    text << in.rdbuf();
    Scenario scenario;
    scenario._file = file;
    nlohmann::json root;
    try {
        root = ParseJson(text.str(), file.string());
    } catch (const LoadError& e) {
        throw ScenarioError(e.what());
    }
    if (!root.is_object() || !root.contains("steps") || !root["steps"].is_array())
        throw ScenarioError(file.string() + ": expected {\"steps\": [...]}");
    for (const auto& [key, value] : root.items())
        if (key != "steps") throw ScenarioError(file.string() + ": " + key + ": unknown key; a scenario has steps");
    scenario._steps = root["steps"];
    for (size_t i = 0; i < scenario._steps.size(); ++i) {
        const auto& step = scenario._steps[i];
        const std::string where = file.string() + ": steps[" + std::to_string(i) + "]: ";
        if (!step.is_object() || step.empty()) throw ScenarioError(where + "expected an object such as {\"wait\": 10}");
        if (StepName(step).empty()) {
            std::string known;
            for (const auto& name : StepNames()) known += (known.empty() ? "" : ", ") + name;
            throw ScenarioError(where + "expected exactly one step name among its keys " + step.dump() +
                                "; the steps are " + known);
        }
    }
    return scenario;
}

void Scenario::Run(Runtime& runtime) const {
    for (size_t i = 0; i < _steps.size(); ++i) {
        const auto& step = _steps[i];
        try {
            Handlers().at(StepName(step))(runtime, step);
        } catch (const std::exception& e) {
            throw ScenarioError(_file.string() + ": steps[" + std::to_string(i) + "] (" + StepName(step) + "): " + e.what());
        }
    }
}

}  // namespace ka
