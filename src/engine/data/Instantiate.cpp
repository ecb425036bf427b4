#include "engine/data/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LoadError.h"
#include "engine/core/TemplateRef.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"

namespace ka {

SceneObject* Instantiate(const Template& tmpl, glm::vec2 position, float rotation, SceneObject* parent) {
    if (!Engine::Exists()) return nullptr;
    std::unique_ptr<SceneObject> root;
    try {
        root = ObjectBuilder(TemplateLibrary::Default(), tmpl.file).BuildTree(tmpl.root, "");
    } catch (const LoadError& e) {
        LogError(e.what());
        return nullptr;
    }
    root->SetTemplateName(tmpl.name);
    Transform& t = root->GetTransform();
    glm::vec3 euler = t.LocalEulerAngles();
    t.SetLocalPosition({position.x, position.y, 0});
    t.SetLocalEulerAngles({euler.x, euler.y, rotation});
    return Engine::Get().Attach(std::move(root), parent);
}

SceneObject* Instantiate(const TemplateRef& tmpl, glm::vec2 position, float rotation, SceneObject* parent) {
    return tmpl.target ? Instantiate(*tmpl.target, position, rotation, parent) : nullptr;
}

SceneObject* Instantiate(const std::string& templateName, glm::vec2 position, float rotation, SceneObject* parent) {
    const Template* tmpl = TemplateLibrary::Default().TryGet(templateName);
    return tmpl ? Instantiate(*tmpl, position, rotation, parent) : nullptr;
}

}  // namespace ka
