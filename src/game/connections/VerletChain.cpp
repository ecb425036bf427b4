#include "game/connections/VerletChain.h"

namespace game {

void VerletChain::Hang(std::vector<RopeSegment>& points, glm::vec2 top, int count, float spacing) {
    points.clear();
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) points.emplace_back(top - glm::vec2(0, static_cast<float>(i) * spacing));
}

void VerletChain::Step(std::vector<RopeSegment>& points, float spacing, glm::vec2 start, glm::vec2 end, float dt) {
    if (points.size() < 2) return;
    const glm::vec2 pull = Pull * dt;
    for (size_t i = 1; i < points.size(); ++i) {
        RopeSegment& p = points[i];
        const glm::vec2 velocity = p.posNow - p.posOld;
        p.posOld = p.posNow;
        p.posNow += velocity + pull;
    }
    // Each pass pins both ends, then pulls every neighbouring pair back to the spacing, first to
    // last. One pair waits for the one before it, so pass after pass in turn would leave the
    // processor waiting on every square root. Instead pass p takes pair i at time step i + 2p:
    // the pairs of one time step lie two points apart and share nothing, so they run side by side,
    // and every pair still finds its points exactly as the passes in turn would leave them.
    const int pairs = static_cast<int>(points.size()) - 1;
    for (int t = 0; t < pairs + 2 * (ConstraintPasses - 1); ++t) {
        const int first = t > pairs - 1 ? (t - pairs + 2) / 2 : 0;
        for (int pass = first; pass < ConstraintPasses && t - 2 * pass >= 0; ++pass) {
            const int i = t - 2 * pass;
            if (i == 0) points.front().posNow = start;
            if (i == pairs - 1) points.back().posNow = end;
            Constrain(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1], spacing, i == 0);
        }
    }
}

void VerletChain::Constrain(RopeSegment& first, RopeSegment& second, float spacing, bool firstPinned) {
    const glm::vec2 between = first.posNow - second.posNow;
    const float distance = glm::length(between);
    // Too far apart: pulled together; too close: pushed apart; a point on top of its neighbour
    // has no direction to go and stays.
    if (distance <= 1e-5f || distance == spacing) return;
    const glm::vec2 change = between / distance * (distance - spacing);
    if (firstPinned) {
        second.posNow += change;
    } else {
        first.posNow -= change * 0.5f;
        second.posNow += change * 0.5f;
    }
}

void VerletChain::Draw(const std::vector<RopeSegment>& points, std::vector<glm::vec2>& line) {
    line.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) line[i] = points[i].posNow;
}

}  // namespace game
