#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ka {

// One designer file under templates/: an object tree with components and their values.
class Template {
public:
    std::string name;
    std::string file;  // relative to the asset roots, for messages
    nlohmann::json root;
};

// Loads templates by name ("Crate" -> templates/Crate.json) from the asset roots, once each. A
// template is checked whole when first loaded (every type, field, value and reference), so a
// mistake shows when the data loads, not when the player first spawns the item.
class TemplateLibrary {
public:
    static TemplateLibrary& Default();

    // Throws LoadError.
    const Template& Get(const std::string& name);
    const Template* TryGet(const std::string& name);  // logs and gives null on a fault
    void Clear();

private:
    std::map<std::string, std::unique_ptr<Template>, std::less<>> _loaded;
};

}  // namespace ka
