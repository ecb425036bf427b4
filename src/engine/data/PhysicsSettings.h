#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/scene/Layers.h"

namespace ka {

class AssetDatabase;

// physics.json, read once per asset database: the layer names ({"layers": ["Default", ...]}) and
// which layers meet ("collisions": {"NoCollision": ["Wall"]} — a listed layer meets exactly the
// layers in its list; every other pair meets). No file keeps the defaults; a wrong one (not an
// object, an unknown key, a wrong value) is a LoadError naming the file and the key.
struct PhysicsSettings {
    static constexpr const char* File = "physics.json";

    Layers layers;
    std::array<uint32_t, Layers::Count> collisionMasks;

    PhysicsSettings() { collisionMasks.fill(0xFFFFFFFFu); }
    static std::shared_ptr<const PhysicsSettings> LoadAsset(AssetDatabase& assets, const std::string& file);
};

}  // namespace ka
