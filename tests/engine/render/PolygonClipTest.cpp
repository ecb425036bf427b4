/*
 * Cuts polygons to a fixed rectangle of 100 by 50 and checks the shape that is left, along with
 * its texture coordinates and colours. Input vertices get both from their position, so after
 * clipping the same formulas give the value expected at each corner, new ones included. A table of
 * cases feeds one parameterised test, and a separate test reuses one clipper for two polygons.
 */
#include "engine/render/PolygonClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ka::test {
namespace {

// The rectangle every case is cut to.
constexpr glm::vec2 Lo{0, 0}, Hi{100, 50};

// Texture coordinates and colours that are a straight function of the position, so a cut edge
// that carries them along correctly still has them where its new corners are.
glm::vec2 UvAt(glm::vec2 p) { return p / glm::vec2(100, 50); }
// Slow enough to stay within a byte for every case: coordinates run from -1000 to 3000, which
// gives about 97 to 222.
glm::vec2 ColourAt(glm::vec2 p) { return glm::vec2(128) + p / 32.0f; }  // red and green bytes

SDL_Vertex VertexAt(glm::vec2 p) {
    const glm::vec2 c = ColourAt(p);
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(v)); };
    const glm::vec2 uv = UvAt(p);
    return {{p.x, p.y}, {byte(c.x), byte(c.y), 200, 255}, {uv.x, uv.y}};
}

// Shoelace formula: the cross products of neighbouring corners add up to twice the area, and the
// absolute value makes the winding irrelevant. For (10,10), (40,10), (20,30) they are -300 + 1000
// - 100 = 600, so the area is 300. With no vertices the loop does not run and the result is 0.
float Area(const std::vector<SDL_Vertex>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_FPoint a = polygon[i].position, b = polygon[(i + 1) % polygon.size()].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// One polygon and what must remain of it. Without a value in corners the count is not checked,
// which suits flat shapes where several counts would be equally right.
struct ClipCase {
    const char* name;
    std::vector<glm::vec2> polygon;
    float area;                     // of what is left
    std::optional<size_t> corners;  // how many vertices are left, where it matters
    bool unchanged = false;         // left exactly as it came
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes, so it has to stay in the namespace of ClipCase.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class PolygonClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(PolygonClip, KeepsThePartInsideWithItsTextureAndColourCarriedAlongTheCuts) {
    const ClipCase& c = GetParam();
    std::vector<SDL_Vertex> input;
    for (glm::vec2 p : c.polygon) input.push_back(VertexAt(p));
    PolygonClipper clipper;
    // For the case without vertices data() may be null, and the count of 0 has to keep it from
    // being read.
    const std::vector<SDL_Vertex>& left = clipper.Clip(input.data(), static_cast<int>(input.size()), Lo, Hi);

    // The slack grows with the area, to 5 for the full 5000, and never falls below 0.001, so cases
    // that should leave nothing are still held tightly.
    EXPECT_NEAR(Area(left), c.area, 1e-3f * std::max(1.0f, c.area));
    if (c.corners) {
        EXPECT_EQ(left.size(), *c.corners);
    }
    for (const SDL_Vertex& v : left) {
        const glm::vec2 p(v.position.x, v.position.y);
        SCOPED_TRACE("vertex at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        EXPECT_GE(p.x, Lo.x - 1e-3f);
        EXPECT_LE(p.x, Hi.x + 1e-3f);
        EXPECT_GE(p.y, Lo.y - 1e-3f);
        EXPECT_LE(p.y, Hi.y + 1e-3f);
        EXPECT_NEAR(v.tex_coord.x, UvAt(p).x, 1e-4f);
        EXPECT_NEAR(v.tex_coord.y, UvAt(p).y, 1e-4f);
        // Input colours were rounded to whole bytes, up to half a level off, and a cut corner is
        // rounded again, hence one full level. Blue and alpha are the same at every vertex and
        // must come through exactly.
        EXPECT_NEAR(v.color.r, ColourAt(p).x, 1.0f);
        EXPECT_NEAR(v.color.g, ColourAt(p).y, 1.0f);
        EXPECT_EQ(v.color.b, 200);
        EXPECT_EQ(v.color.a, 255);
    }
    if (c.unchanged) {
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the size
        // of one.
        ASSERT_EQ(left.size(), input.size());
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(left[i].position.x, input[i].position.x);
            EXPECT_EQ(left[i].position.y, input[i].position.y);
            EXPECT_EQ(left[i].tex_coord.x, input[i].tex_coord.x);
            EXPECT_EQ(left[i].tex_coord.y, input[i].tex_coord.y);
        }
    }
}

std::vector<glm::vec2> Square(glm::vec2 lo, float side) {
    return {lo, lo + glm::vec2(side, 0), lo + glm::vec2(side), lo + glm::vec2(0, side)};
}

// The corner cut off the rectangle by each side of the diamond below: 16.25 along the long side,
// 65/9 along the short one.
constexpr float DiamondCorner = 0.5f * 16.25f * (65.0f / 9);

INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonClip,
    ::testing::Values(
        ClipCase{"Inside", {{10, 10}, {40, 10}, {20, 30}}, 300, 3, true},
        ClipCase{"TheRectangleItself", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 5000, 4, true},
        ClipCase{"LeftOfIt", {{-30, 10}, {-10, 10}, {-20, 30}}, 0, 0},
        ClipCase{"RightOfIt", {{110, 10}, {130, 10}, {120, 30}}, 0, 0},
        ClipCase{"BelowIt", {{10, -30}, {40, -30}, {20, -10}}, 0, 0},
        ClipCase{"AboveIt", {{10, 60}, {40, 60}, {20, 80}}, 0, 0},
        ClipCase{"BeyondACornerWithItsBoxOverlapping", {{-20, 10}, {-20, -20}, {10, -20}}, 0, 0},
        ClipCase{"AcrossTheLeftSide", Square({-10, 10}, 20), 200, 4},
        ClipCase{"AcrossTheRightSide", Square({90, 10}, 20), 200, 4},
        ClipCase{"AcrossTheBottom", Square({40, -10}, 20), 200, 4},
        ClipCase{"AcrossTheTop", Square({40, 40}, 20), 200, 4},
        ClipCase{"OverTheLowerLeftCorner", Square({-10, -10}, 20), 100, 4},
        ClipCase{"OverTheLowerRightCorner", Square({90, -10}, 20), 100, 4},
        ClipCase{"OverTheUpperRightCorner", Square({90, 40}, 20), 100, 4},
        ClipCase{"OverTheUpperLeftCorner", Square({-10, 40}, 20), 100, 4},
        ClipCase{"ATriangleCutIntoAFourSidedPiece", {{-20, 10}, {20, 10}, {20, 40}}, 450, 4},
        ClipCase{"ADiamondOverAllFourSides", {{50, -15}, {140, 25}, {50, 65}, {-40, 25}}, 5000 - 4 * DiamondCorner, 8},
        ClipCase{"FarLargerAllRound", {{-1000, -1000}, {3000, -1000}, {-1000, 3000}}, 5000, 4},
        ClipCase{"NoVertices", {}, 0, 0},
        ClipCase{"APointInside", {{50, 25}}, 0, 1},
        ClipCase{"APointOutside", {{150, 25}}, 0, 0},
        ClipCase{"AFlatTriangleAcrossASide", {{-20, 20}, {20, 20}, {40, 20}}, 0, std::nullopt},
        ClipCase{"ATriangleTouchingASideFromOutside", {{0, 25}, {-20, 10}, {-20, 40}}, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The first polygon is cut down to the rectangle's four corners; the second lies wholly outside. A
// corner kept from the first call would make the second result non-empty.
TEST(PolygonClipper, ACutPolygonLeavesNothingBehindForTheNext) {
    PolygonClipper clipper;
    const std::vector<SDL_Vertex> large{VertexAt({-1000, -1000}), VertexAt({3000, -1000}), VertexAt({-1000, 3000})};
    EXPECT_EQ(clipper.Clip(large.data(), 3, Lo, Hi).size(), 4u);
    const std::vector<SDL_Vertex> outside{VertexAt({-30, 10}), VertexAt({-10, 10}), VertexAt({-20, 30})};
    EXPECT_TRUE(clipper.Clip(outside.data(), 3, Lo, Hi).empty());
}

}  // namespace
}  // namespace ka::test
