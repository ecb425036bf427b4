#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/reflection/LoadError.h"

namespace ka {

class Engine;
class SceneObject;
class Template;
struct TemplateRef;

// A fresh tree from a template, placed at a 2D point (depth 0) turned by an angle in degrees, and
// woken in the engine's scene; or the LoadError of a fault in the data, with nothing half-built
// left behind.
Loaded<SceneObject*> TryInstantiate(Engine& engine, const Template& tmpl, glm::vec2 position, float rotation = 0,
                                    SceneObject* parent = nullptr);
Loaded<SceneObject*> TryInstantiate(Engine& engine, const std::string& templateName, glm::vec2 position,
                                    float rotation = 0, SceneObject* parent = nullptr);

// The game's way: a spawn that cannot be made ends quietly with null, and its error is logged.
SceneObject* Instantiate(Engine& engine, const Template& tmpl, glm::vec2 position, float rotation = 0,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(Engine& engine, const TemplateRef& tmpl, glm::vec2 position, float rotation = 0,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(Engine& engine, const std::string& templateName, glm::vec2 position, float rotation = 0,
                         SceneObject* parent = nullptr);

}  // namespace ka
