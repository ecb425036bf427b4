#include "engine/automation/StepArgs.h"

#include "engine/automation/Scenario.h"

namespace ka::steps {

bool Has(const nlohmann::json& step, const char* key) { return step.is_object() && step.contains(key); }

std::string String(const nlohmann::json& step, const char* key) {
    if (!Has(step, key) || !step[key].is_string()) throw ScenarioError(std::string("\"") + key + "\" must be a string");
    return step[key].get<std::string>();
}

float Number(const nlohmann::json& step, const char* key) {
    if (!Has(step, key) || !step[key].is_number()) throw ScenarioError(std::string("\"") + key + "\" must be a number");
    return step[key].get<float>();
}

int Whole(const nlohmann::json& step, const char* key) {
    if (!Has(step, key) || !step[key].is_number_integer() || step[key].get<int>() < 0)
        throw ScenarioError(std::string("\"") + key + "\" must be a whole number, 0 or more");
    return step[key].get<int>();
}

glm::vec2 Point(const nlohmann::json& step, const char* key) {
    if (!Has(step, key) || !step[key].is_array() || step[key].size() != 2 || !step[key][0].is_number() ||
        !step[key][1].is_number())
        throw ScenarioError(std::string("\"") + key + "\" must be a point [x, y]");
    return {step[key][0].get<float>(), step[key][1].get<float>()};
}

}  // namespace ka::steps
