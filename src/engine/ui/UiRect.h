#pragma once
#include <glm/glm.hpp>

namespace ka {

// An axis-aligned rectangle: lower-left corner and size, y up.
struct UiRect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};

    bool operator==(const UiRect&) const = default;
    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UiRect Intersect(const UiRect& other) const {
        const glm::vec2 lo = glm::max(min, other.min);
        const glm::vec2 hi = glm::min(Max(), other.Max());
        return {lo, glm::max(hi - lo, glm::vec2(0))};
    }
    static UiRect FromCorners(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::abs(b - a)}; }
};

}  // namespace ka
