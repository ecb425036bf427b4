/*
 * Builds an object tree from a template, places its root and hands it to the engine. The overloads
 * narrow down to one: a name is first loaded into a Template, and the Template version does the
 * building. The Try versions return the error as a value; the Instantiate versions log it and
 * return null.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TemplateRef.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"

namespace ka {
namespace {

SceneObject* LoggedIfDropped(const Loaded<SceneObject*>& made) {
    if (!made) LogError(made.Why());
    return made ? made.Value() : nullptr;
}

}  // namespace

Loaded<SceneObject*> TryInstantiate(Engine& engine, const Template& tmpl, glm::vec2 position, float rotation,
                                    SceneObject* parent) {
    // Stays null if the build throws, and then nothing reaches the engine.
    std::unique_ptr<SceneObject> root;
    try {
        root = ObjectBuilder(TemplateLibrary::Of(engine), tmpl.file).BuildTree(tmpl.root, "");
    } catch (const LoadError& e) {
        return e;
    }
    root->SetTemplateName(tmpl.name);
    Transform& t = root->GetTransform();
    // Only the turn about z is replaced: the template's x and y angles are kept, while its own
    // position is dropped whole.
    glm::vec3 euler = t.LocalEulerAngles();
    t.SetLocalPosition({position.x, position.y, 0});
    t.SetLocalEulerAngles({euler.x, euler.y, rotation});
    // Attached last, so the tree joins the scene already in position.
    return engine.Attach(std::move(root), parent);
}

Loaded<SceneObject*> TryInstantiate(Engine& engine, const std::string& templateName, glm::vec2 position,
                                    float rotation, SceneObject* parent) {
    const Loaded<const Template*> tmpl = TemplateLibrary::Of(engine).Load(templateName);
    if (!tmpl) return tmpl.Error();
    return TryInstantiate(engine, *tmpl.Value(), position, rotation, parent);
}

SceneObject* Instantiate(Engine& engine, const Template& tmpl, glm::vec2 position, float rotation, SceneObject* parent) {
    return LoggedIfDropped(TryInstantiate(engine, tmpl, position, rotation, parent));
}

// A reference with no target gives null without a log line.
SceneObject* Instantiate(Engine& engine, const TemplateRef& tmpl, glm::vec2 position, float rotation, SceneObject* parent) {
    return tmpl.target ? Instantiate(engine, *tmpl.target, position, rotation, parent) : nullptr;
}

SceneObject* Instantiate(Engine& engine, const std::string& templateName, glm::vec2 position, float rotation,
                         SceneObject* parent) {
    return LoggedIfDropped(TryInstantiate(engine, templateName, position, rotation, parent));
}

}  // namespace ka
