/*
 * Turns a template into a live object in the engine's scene. The overloads taking a reference or a
 * name find the Template and hand it to the first one, which builds the tree apart from the scene,
 * places its root and only then attaches it. An unset reference or a name that finds nothing gives
 * null before anything is built.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LoadError.h"
#include "engine/core/TemplateRef.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"

namespace ka {

SceneObject* Instantiate(Engine& engine, const Template& tmpl, glm::vec2 position, float rotation, SceneObject* parent) {
    std::unique_ptr<SceneObject> root;
    try {
        root = ObjectBuilder(TemplateLibrary::Of(engine), tmpl.file).BuildTree(tmpl.root, "");
    } catch (const LoadError& e) {
        LogError(e.what());
        return nullptr;
    }
    root->SetTemplateName(tmpl.name);
    Transform& t = root->GetTransform();
    // The angle replaces the template's z turn instead of adding to it: 30 over a root at 90 gives
    // 30. The x and y turns are carried over.
    glm::vec3 euler = t.LocalEulerAngles();
    t.SetLocalPosition({position.x, position.y, 0});
    t.SetLocalEulerAngles({euler.x, euler.y, rotation});
    return engine.Attach(std::move(root), parent);
}

SceneObject* Instantiate(Engine& engine, const TemplateRef& tmpl, glm::vec2 position, float rotation, SceneObject* parent) {
    return tmpl.target ? Instantiate(engine, *tmpl.target, position, rotation, parent) : nullptr;
}

SceneObject* Instantiate(Engine& engine, const std::string& templateName, glm::vec2 position, float rotation,
                         SceneObject* parent) {
    const Template* tmpl = TemplateLibrary::Of(engine).TryGet(templateName);
    return tmpl ? Instantiate(engine, *tmpl, position, rotation, parent) : nullptr;
}

}  // namespace ka
