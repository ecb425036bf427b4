#include "game/connections/VerletChain.h"

namespace game {

void VerletChain::Hang(std::vector<RopeSegment>& points, glm::vec2 top, int count, float spacing) {
    points.clear();
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) points.emplace_back(top - glm::vec2(0, static_cast<float>(i) * spacing));
}

void VerletChain::Step(std::vector<RopeSegment>& points, float spacing, glm::vec2 start, glm::vec2 end, float dt) {
    if (points.empty()) return;
    const glm::vec2 pull = Pull * dt;
    for (size_t i = 1; i < points.size(); ++i) {
        RopeSegment& p = points[i];
        const glm::vec2 velocity = p.posNow - p.posOld;
        p.posOld = p.posNow;
        p.posNow += velocity + pull;
    }
    for (int pass = 0; pass < ConstraintPasses; ++pass) Constrain(points, spacing, start, end);
}

void VerletChain::Constrain(std::vector<RopeSegment>& points, float spacing, glm::vec2 start, glm::vec2 end) {
    points.front().posNow = start;
    points.back().posNow = end;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        RopeSegment& first = points[i];
        RopeSegment& second = points[i + 1];
        const glm::vec2 between = first.posNow - second.posNow;
        const float distance = glm::length(between);
        // Too far apart: pulled together; too close: pushed apart; a point on top of its neighbour
        // has no direction to go and stays.
        if (distance <= 1e-5f || distance == spacing) continue;
        const glm::vec2 change = between / distance * (distance - spacing);
        if (i == 0) {
            second.posNow += change;
        } else {
            first.posNow -= change * 0.5f;
            second.posNow += change * 0.5f;
        }
    }
}

void VerletChain::Draw(const std::vector<RopeSegment>& points, std::vector<glm::vec2>& line) {
    line.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) line[i] = points[i].posNow;
}

}  // namespace game
