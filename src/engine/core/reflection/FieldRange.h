#pragma once
#include <glm/glm.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadContext.h"

namespace ka {

// How far from the origin anything in the world may stand, in world units: a map is a few dozen
// across, and far out the physics loses its precision long before floats run out.
constexpr float WorldExtent = 10000.0f;

// The values a number field accepts from data (each coordinate of a point, each point of a list).
struct FieldRange {
    float min;
    float max;

    bool Holds(float v) const { return v >= min && v <= max; }
    bool Holds(glm::vec2 v) const { return Holds(v.x) && Holds(v.y); }
    bool Holds(glm::vec3 v) const { return Holds(v.x) && Holds(v.y) && Holds(v.z); }
    bool Holds(const std::vector<glm::vec2>& points) const {
        for (glm::vec2 p : points)
            if (!Holds(p)) return false;
        return true;
    }

    template <class V>
    void Check(const V& value, const nlohmann::json& read, LoadContext& ctx) const {
        if (!Holds(value))
            ctx.Fail("expected " + std::string(std::is_same_v<V, float> ? "a number" : "numbers") + " from " +
                     Text(min) + " to " + Text(max) + ", got " + Preview(read));
    }

private:
    static std::string Text(float v) { return nlohmann::json(v).dump(); }
};

// Within the world's bounds, for positions and offsets.
constexpr FieldRange InWorld{-WorldExtent, WorldExtent};

}  // namespace ka
