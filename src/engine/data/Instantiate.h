#pragma once
#include <glm/glm.hpp>
#include <string>

namespace ka {

class Engine;
class SceneObject;
class Template;
struct TemplateRef;

// A fresh tree from a template, placed at a 2D point (depth 0) turned by an angle in degrees, and
// woken in the engine's scene. A fault in the data is logged and gives null; nothing half-built
// remains.
SceneObject* Instantiate(Engine& engine, const Template& tmpl, glm::vec2 position, float rotation = 0,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(Engine& engine, const TemplateRef& tmpl, glm::vec2 position, float rotation = 0,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(Engine& engine, const std::string& templateName, glm::vec2 position, float rotation = 0,
                         SceneObject* parent = nullptr);

}  // namespace ka
