#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace ka::steps {

// Typed reads of a step's values that fail with a ScenarioError saying what was expected.
std::string String(const nlohmann::json& step, const char* key);
float Number(const nlohmann::json& step, const char* key);
int Whole(const nlohmann::json& step, const char* key);
glm::vec2 Point(const nlohmann::json& step, const char* key);
bool Has(const nlohmann::json& step, const char* key);

}  // namespace ka::steps
