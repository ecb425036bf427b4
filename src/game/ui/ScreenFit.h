#pragma once
#include <array>

#include <glm/glm.hpp>

namespace game {

// The shift that brings a rectangle (lo..hi) inside an area (areaLo..areaHi). The corners are
// looked at lower-left, upper-left, upper-right, lower-right, a later one's need replacing an
// earlier one's: a rectangle larger than the area ends up aligned by its right and bottom edges.
inline glm::vec2 ScreenFitShift(glm::vec2 lo, glm::vec2 hi, glm::vec2 areaLo, glm::vec2 areaHi) {
    const std::array<glm::vec2, 4> corners{lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)};
    glm::vec2 shift(0, 0);
    for (const glm::vec2 corner : corners) {
        if (corner.x < areaLo.x) shift.x = areaLo.x - corner.x;
        if (corner.x > areaHi.x) shift.x = areaHi.x - corner.x;
        if (corner.y < areaLo.y) shift.y = areaLo.y - corner.y;
        if (corner.y > areaHi.y) shift.y = areaHi.y - corner.y;
    }
    return shift;
}

}  // namespace game
