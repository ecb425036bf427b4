#include "engine/data/SceneLoader.h"

#include "engine/core/AssetRoots.h"
#include "engine/core/Engine.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"

namespace ka {

bool LoadSceneNow(Engine& engine, const std::string& name) {
    const std::string file = "scenes/" + name + ".json";
    std::vector<std::unique_ptr<SceneObject>> roots;
    try {
        if (name.empty() || !AssetRoots::IsSafeRelative(file))
            throw LoadError(file, "", "a scene name is a plain relative name");
        const nlohmann::json scene = LoadJsonAsset(engine.Assets().Roots(), file);
        if (!scene.is_object() || !scene.contains("objects"))
            throw LoadError(file, "", "expected {\"objects\": [...]}");
        for (const auto& [key, value] : scene.items())
            if (key != "objects") throw LoadError(file, key, "unknown key; a scene has objects");
        roots = ObjectBuilder(TemplateLibrary::Of(engine), file).BuildRoots(scene["objects"], "objects");
    } catch (const LoadError& e) {
        LogError(e.what());
        return false;
    }
    engine.ReplaceScene(name, std::move(roots));
    return true;
}

void InstallSceneLoader(Engine& engine) {
    engine.SceneLoader = [&engine](const std::string& name) { return LoadSceneNow(engine, name); };
}

}  // namespace ka
