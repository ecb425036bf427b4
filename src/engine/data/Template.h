#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/reflection/LoadError.h"

namespace ka {

// One designer file under templates/: an object tree with components and their values.
class Template {
public:
    std::string name;
    std::string file;  // relative to the asset roots, for messages
    nlohmann::json root;
};

class AssetDatabase;
class Engine;
class SceneObject;
class Layers;

// Loads templates by name ("Crate" -> templates/Crate.json) from the engine's asset roots, once
// each, into its asset database. A template is checked whole when first loaded (every type,
// field, value and reference), so a mistake shows when the data loads, not when the player first
// spawns the item. One per engine: TemplateLibrary::Of(engine).
class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);
    static TemplateLibrary& Of(Engine& engine);

    // Throws LoadError.
    const Template& Get(const std::string& name);
    // The same, with the fault handed back as a value.
    Loaded<const Template*> Load(const std::string& name);
    // A tree of a loaded template built off-scene and never woken, for load-time rules about what
    // another template makes (a launcher's rocket must carry a collider).
    std::unique_ptr<SceneObject> BuildAside(const Template& tmpl);
    // The engine's layer names, for the "layer" of an object.
    const Layers& LayerNames() const;
    Engine& Context() const { return _engine; }

private:
    Engine& _engine;
};

}  // namespace ka
