/*
 * Reads one named value out of a scenario step, turning a missing key or a wrong type into a
 * ScenarioError that quotes the key. Each typed read goes through Has first, because indexing a
 * const JSON object with an absent key is undefined in nlohmann::json.
 */
#include "engine/automation/StepArgs.h"

#include "engine/automation/Scenario.h"
#include "engine/core/assets/JsonLimits.h"

namespace ka::steps {

bool Has(const nlohmann::json& step, const char* key) { return step.is_object() && step.contains(key); }

std::string String(const nlohmann::json& step, const char* key) {
    if (!Has(step, key) || !step[key].is_string()) throw ScenarioError(std::string("\"") + key + "\" must be a string");
    return step[key].get<std::string>();
}

float Number(const nlohmann::json& step, const char* key) {
    float value = 0;
    if (!Has(step, key) || !ReadFinite(step[key], value))
        throw ScenarioError(std::string("\"") + key + "\" must be a finite number");
    return value;
}

int Whole(const nlohmann::json& step, const char* key) {
    int value = -1;
    // ReadWhole takes a signed int, so the last test is what refuses a value such as -3; callers
    // get 0 or more.
    if (!Has(step, key) || !ReadWhole(step[key], value) || value < 0)
        throw ScenarioError(std::string("\"") + key + "\" must be a whole number from 0 to 2147483647");
    return value;
}

glm::vec2 Point(const nlohmann::json& step, const char* key) {
    glm::vec2 point(0);
    if (!Has(step, key) || !step[key].is_array() || step[key].size() != 2 || !ReadFinite(step[key][0], point.x) ||
        !ReadFinite(step[key][1], point.y))
        throw ScenarioError(std::string("\"") + key + "\" must be a point [x, y] of finite numbers");
    return point;
}

}  // namespace ka::steps
