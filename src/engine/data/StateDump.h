#pragma once
#include <nlohmann/json.hpp>

namespace ka {

class Engine;
class SceneObject;

// The scene as data: every object with its name, template, tag, layer, active flag, world
// position, rotation and scale, and every component's declared fields. Same run, same dump.
nlohmann::json DumpScene(const Engine& engine);
nlohmann::json DumpObject(const SceneObject& object);

}  // namespace ka
