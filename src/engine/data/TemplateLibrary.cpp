/*
 * Reads template files on first use and keeps them in the engine's asset database; the library
 * itself holds only a reference to the engine. A fresh template is proved by building a tree from
 * it once, and the same builder serves trees wanted off-scene later.
 */
#include "engine/core/Engine.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"

namespace ka {

TemplateLibrary::TemplateLibrary(Engine& engine) : _engine(engine) {}

TemplateLibrary& TemplateLibrary::Of(Engine& engine) { return engine.Ensure<TemplateLibrary>(); }

const Layers& TemplateLibrary::LayerNames() const { return _engine.LayerNames(); }

// The asset database shares ownership of the template, so the reference is good only as long as
// the entry is kept there.
const Template& TemplateLibrary::Get(const std::string& name) {
    AssetDatabase& assets = _engine.Assets();
    if (auto cached = assets.Cached<Template>(name)) return *cached;
    const std::string file = "templates/" + name + ".json";
    if (name.empty() || !AssetRoots::IsSafeRelative(file))
        throw LoadError(file, "", "a template name is a plain relative name");

    auto tmpl = std::make_shared<Template>();
    tmpl->name = name;
    tmpl->file = file;
    tmpl->root = LoadJsonAsset(assets.Roots(), file);
    assets.Keep<Template>(name, tmpl);
    // Templates that name each other are fine: one being checked is already in the cache.
    try {
        // The tree is dropped at once; building it is the check.
        ObjectBuilder(*this, file).BuildTree(tmpl->root, "");
    } catch (...) {
        // Left in the cache, a faulty template would be returned by the next Get as if it had
        // passed.
        assets.Forget<Template>(name);
        throw;
    }
    return *tmpl;
}

std::unique_ptr<SceneObject> TemplateLibrary::BuildAside(const Template& tmpl) {
    return ObjectBuilder(*this, tmpl.file).BuildTree(tmpl.root, "");
}

Loaded<const Template*> TemplateLibrary::Load(const std::string& name) {
    try {
        return &Get(name);
    } catch (const LoadError& e) {
        return e;
    }
}

}  // namespace ka
