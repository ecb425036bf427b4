#include "engine/physics/CollisionMatrix.h"

#include "engine/core/AssetRoots.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ProjectLayers.h"

namespace ka {

void CollisionMatrix::Set(int a, int b, bool meet) {
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (meet) {
        _masks[static_cast<size_t>(a)] |= bitB;
        _masks[static_cast<size_t>(b)] |= bitA;
    } else {
        _masks[static_cast<size_t>(a)] &= ~bitB;
        _masks[static_cast<size_t>(b)] &= ~bitA;
    }
}

void CollisionMatrix::Load(const nlohmann::json& settings, const char* file) {
    _masks.fill(0xFFFFFFFFu);
    if (!settings.is_object() || !settings.contains("collisions")) return;
    const auto& collisions = settings["collisions"];
    if (!collisions.is_object())
        throw LoadError(file, "collisions", "expected {\"Layer\": [\"layers it meets\"], ...}");
    auto layerOf = [&](const nlohmann::json& name, const std::string& where) {
        const int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) throw LoadError(file, where, "expected a layer name, got " + name.dump());
        return layer;
    };
    for (const auto& [name, meets] : collisions.items()) {
        const std::string where = "collisions." + name;
        const int layer = layerOf(nlohmann::json(name), where);
        if (!meets.is_array()) throw LoadError(file, where, "expected a list of layer names");
        for (int other = 0; other < Layers::Count; ++other) Set(layer, other, false);
        for (size_t i = 0; i < meets.size(); ++i)
            Set(layer, layerOf(meets[i], where + "[" + std::to_string(i) + "]"), true);
    }
}

void CollisionMatrix::LoadProjectFile() {
    if (!AssetRoots::Default().Resolve("physics.json")) {
        _masks.fill(0xFFFFFFFFu);
        return;
    }
    // The matrix speaks of layers by name, so the names of the same file come first.
    LoadProjectLayers();
    Load(LoadJsonAsset("physics.json"), "physics.json");
}

}  // namespace ka
