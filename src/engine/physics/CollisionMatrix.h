#pragma once
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace ka {

// Which layers meet which. Every pair meets unless physics.json says otherwise under
// "collisions": {"NoCollision": ["Wall"]} — a listed layer meets exactly the layers in its list.
class CollisionMatrix {
public:
    CollisionMatrix() { _masks.fill(0xFFFFFFFFu); }

    // Throws LoadError on a malformed "collisions" entry; a missing one keeps everything meeting.
    void Load(const nlohmann::json& settings, const char* file);
    // physics.json from the asset roots, if any: its layer names, then the matrix.
    void LoadProjectFile();

    uint32_t Mask(int layer) const { return _masks[static_cast<size_t>(layer)]; }
    bool Meets(int a, int b) const { return (Mask(a) >> b) & 1u; }
    void Set(int a, int b, bool meet);

private:
    std::array<uint32_t, 32> _masks;
};

}  // namespace ka
