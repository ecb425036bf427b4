/*
 * Copies the layer names of the project's physics file into Layers, entry i naming layer i.
 */
#include "engine/data/ProjectLayers.h"

#include "engine/core/AssetRoots.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadError.h"
#include "engine/data/JsonFile.h"

namespace ka {

void LoadProjectLayers() {
    if (!AssetRoots::Default().Resolve("physics.json")) return;
    const nlohmann::json settings = LoadJsonAsset("physics.json");
    if (!settings.is_object() || !settings.contains("layers")) return;
    const auto& layers = settings["layers"];
    if (!layers.is_array() || layers.size() > Layers::Count)
        throw LoadError("physics.json", "layers", "expected a list of at most 32 layer names");
    // The first pass only checks and the second one sets, so a bad entry throws before a single
    // layer is renamed. Layers beyond the end of the list are not touched.
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].is_string())
            throw LoadError("physics.json", "layers[" + std::to_string(i) + "]", "expected a layer name or \"\"");
    for (size_t i = 0; i < layers.size(); ++i) Layers::SetName(static_cast<int>(i), layers[i].get<std::string>());
}

}  // namespace ka
