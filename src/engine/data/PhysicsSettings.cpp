/*
 * Builds one settings value out of physics.json: the defaults come first, then the top-level keys
 * are checked, then layer names and collision masks are laid over them. Each layer has a 32-bit
 * mask in which bit b of mask a says whether a and b meet, and every change goes through one
 * helper that keeps the two sides equal. A wrong value throws before anything is returned, so a
 * caller gets complete settings or an error.
 */
#include "engine/data/PhysicsSettings.h"

#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/JsonFile.h"

namespace ka {
namespace {

// The place in the list is the layer number: ["Default", "Wall"] names layers 0 and 1, and layers
// past the end of the list are not touched.
void ReadLayers(const nlohmann::json& settings, const std::string& file, Layers& names) {
    if (!settings.contains("layers")) return;
    const auto& layers = settings["layers"];
    if (!layers.is_array() || layers.size() > Layers::Count)
        throw LoadError(file, "layers", "expected a list of at most 32 layer names");
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].is_string())
            throw LoadError(file, "layers[" + std::to_string(i) + "]", "expected a layer name or \"\"");
    // Names are set in a second pass, once each entry is known to be a string, so a fault in the
    // last one leaves no names changed.
    for (size_t i = 0; i < layers.size(); ++i) names.SetName(static_cast<int>(i), layers[i].get<std::string>());
}

// Writes both halves of the pair, or a could meet b while b misses a. Clearing 0 and 3 drops bit 3
// of masks[0] and bit 0 of masks[3]. Both numbers must lie in 0 to 31, since they are shift counts
// and indexes. With a equal to b the same bit is written twice, which does no harm.
void Meet(std::array<uint32_t, Layers::Count>& masks, int a, int b, bool meet) {
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    auto& maskA = masks[static_cast<size_t>(a)];
    auto& maskB = masks[static_cast<size_t>(b)];
    maskA = meet ? (maskA | bitB) : (maskA & ~bitB);
    maskB = meet ? (maskB | bitA) : (maskB & ~bitA);
}

// The matrix speaks of layers by name, so the names of the same file are read first.
void ReadCollisions(const nlohmann::json& settings, const std::string& file, PhysicsSettings& out) {
    if (!settings.contains("collisions")) return;
    const auto& collisions = settings["collisions"];
    if (!collisions.is_object())
        throw LoadError(file, "collisions", "expected {\"Layer\": [\"layers it meets\"], ...}");
    // A value that is not a string becomes -1 and so gives the same error as a name no layer has.
    auto layerOf = [&](const nlohmann::json& name, const std::string& where) {
        const int layer = name.is_string() ? out.layers.NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) throw LoadError(file, where, "expected a layer name, got " + Preview(name));
        return layer;
    };
    for (const auto& [name, meets] : collisions.items()) {
        const std::string where = "collisions." + Shortened(name);
        const int layer = layerOf(nlohmann::json(name), where);
        if (!meets.is_array()) throw LoadError(file, where, "expected a list of layer names");
        // Every layer met by default, so the layer's row and column are emptied before its list is
        // added; it meets itself only if the list names it. Of two listed layers that disagree,
        // the key visited last decides: {"A": ["B"], "B": []} leaves A and B apart.
        for (int other = 0; other < Layers::Count; ++other) Meet(out.collisionMasks, layer, other, false);
        for (size_t i = 0; i < meets.size(); ++i)
            Meet(out.collisionMasks, layer, layerOf(meets[i], where + "[" + std::to_string(i) + "]"), true);
    }
}

}  // namespace

std::shared_ptr<const PhysicsSettings> PhysicsSettings::LoadAsset(AssetDatabase& assets, const std::string& file) {
    auto settings = std::make_shared<PhysicsSettings>();
    if (!assets.Roots().Resolve(file)) return settings;
    const nlohmann::json json = LoadJsonAsset(assets.Roots(), file);
    // A file that is there says what it means: defaults in its place would show up later as a
    // layer missing from some map, and a misspelt key ("colisions") would run on unnoticed.
    if (!json.is_object())
        throw LoadError(file, "", "expected {\"layers\": [...], \"collisions\": {...}}, got " + Preview(json));
    for (const auto& [key, value] : json.items())
        if (key != "layers" && key != "collisions")
            throw LoadError(file, Shortened(key), "unknown key; physics.json has layers and collisions");
    ReadLayers(json, file, settings->layers);
    ReadCollisions(json, file, *settings);
    return settings;
}

}  // namespace ka
