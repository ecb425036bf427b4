#pragma once
#include <string>

#include "engine/core/reflection/LoadError.h"

namespace ka {

class Engine;

// Scenes are files under scenes/: {"objects": [...]} in the template format. A scene may name a
// "base" scene: it has the base's objects, an object of the same name overriding the base's as an
// instance overrides a template (its keys replace, components merge by type, children by name),
// and its other objects added after them. A scene is built whole before the old one goes, so a
// faulty file leaves the running scene as it was.
Loaded<void> LoadSceneNow(Engine& engine, const std::string& name);
// Engine::LoadScene goes through LoadSceneNow; a scene the game asks for and cannot have is logged.
void InstallSceneLoader(Engine& engine);

}  // namespace ka
