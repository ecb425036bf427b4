#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/connections/RopeSegment.h"

namespace game {

// The drawn rope: a chain of points moved by position (Verlet) steps under a steady downward pull
// and pinned at both ends, so it sags and swings when slack and runs straight when pulled taut.
// It only draws: the rope's strength is its joint. The points live in the caller's list, which
// keeps its size from one frame to the next, so a step allocates nothing.
class VerletChain {
public:
    static constexpr int ConstraintPasses = 50;
    static constexpr glm::vec2 Pull{0, -1};

    // `count` points a `spacing` apart hanging straight down from `top`, at rest.
    static void Hang(std::vector<RopeSegment>& points, glm::vec2 top, int count, float spacing);
    // One step of `dt`: every point but the first moves on by its velocity and the pull, then the
    // ends are pinned and neighbours pulled back to `spacing`, ConstraintPasses times over.
    static void Step(std::vector<RopeSegment>& points, float spacing, glm::vec2 start, glm::vec2 end, float dt);
    // The points' current positions, in order, into `line` (resized to match).
    static void Draw(const std::vector<RopeSegment>& points, std::vector<glm::vec2>& line);

private:
    // One neighbouring pair pulled back to `spacing`; a pinned first point stays put.
    static void Constrain(RopeSegment& first, RopeSegment& second, float spacing, bool firstPinned);
};

}  // namespace game
