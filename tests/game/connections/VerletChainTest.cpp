// The rope's chain takes its constraint passes in an interleaved order for speed; every point must
// still end where the passes taken one after the other, pair after pair, would put it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/connections/VerletChain.h"

namespace {

using game::RopeSegment;
using game::VerletChain;

// The rope's rule as it reads: 50 passes, each pinning both ends and then correcting every pair
// in order, the pinned first point never moving.
void StepInTurn(std::vector<RopeSegment>& points, float spacing, glm::vec2 start, glm::vec2 end, float dt) {
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 velocity = points[i].posNow - points[i].posOld;
        points[i].posOld = points[i].posNow;
        points[i].posNow += velocity + glm::vec2(0, -1) * dt;
    }
    for (int pass = 0; pass < 50; ++pass) {
        points.front().posNow = start;
        points.back().posNow = end;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec2 between = points[i].posNow - points[i + 1].posNow;
            const float d = glm::length(between);
            if (d <= 1e-5f || d == spacing) continue;
            const glm::vec2 change = between / d * (d - spacing);
            if (i == 0) {
                points[1].posNow += change;
            } else {
                points[i].posNow -= change * 0.5f;
                points[i + 1].posNow += change * 0.5f;
            }
        }
    }
}

TEST(VerletChain, EveryPointEndsWhereThePassesInTurnWouldPutIt) {
    for (int count : {4, 5, 8, 20, 41}) {
        SCOPED_TRACE(count);
        const float spacing = 0.25f;
        std::vector<RopeSegment> fast, plain;
        VerletChain::Hang(fast, {0, 5}, count, spacing);
        VerletChain::Hang(plain, {0, 5}, count, spacing);
        for (int frame = 0; frame < 200; ++frame) {
            const float t = static_cast<float>(frame) * 0.05f;
            const glm::vec2 start{0.3f * std::sin(t), 5}, end = start + glm::vec2(2.5f * std::sin(0.7f * t), -2.0f);
            VerletChain::Step(fast, spacing, start, end, 0.02f);
            StepInTurn(plain, spacing, start, end, 0.02f);
        }
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(fast[static_cast<size_t>(i)].posNow, plain[static_cast<size_t>(i)].posNow) << "point " << i;
            EXPECT_EQ(fast[static_cast<size_t>(i)].posOld, plain[static_cast<size_t>(i)].posOld) << "point " << i;
        }
    }
}

}  // namespace
