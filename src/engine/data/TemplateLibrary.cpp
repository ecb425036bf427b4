#include "engine/core/AssetRoots.h"
#include "engine/core/Log.h"
#include "engine/core/LoadError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"

namespace ka {

TemplateLibrary& TemplateLibrary::Default() {
    static TemplateLibrary library;
    return library;
}

const Template& TemplateLibrary::Get(const std::string& name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return *it->second;
    const std::string file = "templates/" + name + ".json";
    if (name.empty() || !AssetRoots::IsSafeRelative(file))
        throw LoadError(file, "", "a template name is a plain relative name");

    auto tmpl = std::make_unique<Template>();
    tmpl->name = name;
    tmpl->file = file;
    tmpl->root = LoadJsonAsset(file);
    const Template& stored = *(_loaded[name] = std::move(tmpl));
    // Templates that name each other are fine: one being checked is already in the cache.
    try {
        ObjectBuilder(*this, file).BuildTree(stored.root, "");
    } catch (...) {
        _loaded.erase(name);
        throw;
    }
    return stored;
}

const Template* TemplateLibrary::TryGet(const std::string& name) {
    try {
        return &Get(name);
    } catch (const LoadError& e) {
        LogError(e.what());
        return nullptr;
    }
}

void TemplateLibrary::Clear() { _loaded.clear(); }

}  // namespace ka
