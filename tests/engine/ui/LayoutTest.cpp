/*
 * Checks where rectangles end up on screen from their anchors, pivot, position and size, and how
 * the canvas scales them. Scenes are built from JSON, and corners are compared in screen pixels
 * with the origin at the lower left; unless a test changes it, the screen is 1280x720. Several
 * tests change a parent, the screen or a transform and read the corners again at once, so results
 * must follow changes without a frame in between.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ka {
namespace {

// Input and expected result of one rectangle. Tests that need only the input leave the last two
// fields empty and state the corners themselves.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 lowerLeft, upperRight;  // expected screen corners
};

// Children are passed as JSON objects joined by commas, without brackets. Calls can therefore be
// nested, each result becoming the children text of the next.
std::string RectNode(const std::string& name, const LayoutCase& c, const std::string& children = "") {
    nlohmann::json node = {
        {"name", name},
        {"components",
         {{{"type", "RectTransform"},
           {"AnchorMin", {c.anchorMin.x, c.anchorMin.y}},
           {"AnchorMax", {c.anchorMax.x, c.anchorMax.y}},
           {"Pivot", {c.pivot.x, c.pivot.y}},
           {"AnchoredPosition", {c.position.x, c.position.y}},
           {"SizeDelta", {c.size.x, c.size.y}}}}}};
    if (!children.empty()) node["children"] = nlohmann::json::parse("[" + children + "]");
    return node.dump();
}

void ExpectCorners(const RectTransform& rect, glm::vec2 lowerLeft, glm::vec2 upperRight) {
    // Corner 0 is the lower left and corner 2 the upper right. These two settle an unturned
    // rectangle, so the others are not compared.
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, lowerLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, lowerLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, upperRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, upperRight.y, 1e-3f);
}

using Layout = UiFixture;

TEST_F(Layout, AnchorsPivotPositionAndSizePlaceTheRectangleInTheCanvas) {
    // The size is added to the span between the anchors, and the pivot is the point of the
    // rectangle that gets placed. "Stretched with margins" spans 1280 - 20 = 1260 by 720 - 40 =
    // 680 about the centre, so it starts at 10, 20. "Pivot off centre" starts at 640 - 0.25 x 100
    // = 615 and 360 - 1 x 50 = 310.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335}, {690, 385}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650}, {1270, 700}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0, 0}, {100, 50}, {615, 310}, {715, 360}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1270, 700}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 660}, {1280, 720}},
        {"stretch moved", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {5, 7}, {0, 0}, {5, 7}, {1285, 367}},
    };
    for (const auto& c : cases) {
        SceneObject* canvas = BuildCanvas(RectNode("R", c));
        SCOPED_TRACE(c.name);
        ExpectCorners(*canvas->Find("R")->GetComponent<RectTransform>(), c.lowerLeft, c.upperRight);
        canvas->Destroy();
    }
}

TEST_F(Layout, ChildrenAreLaidOutInTheirParentRectangleAndFollowItsChanges) {
    const LayoutCase panel{"", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {}, {}};
    const LayoutCase fill{"", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {}, {}};
    const LayoutCase corner{"", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 30}, {}, {}};
    SceneObject* canvas = BuildCanvas(RectNode("Panel", panel, RectNode("Fill", fill, RectNode("Corner", corner))));
    auto* panelRect = canvas->Find("Panel")->GetComponent<RectTransform>();
    auto* fillRect = canvas->Find("Panel/Fill")->GetComponent<RectTransform>();
    auto* cornerRect = canvas->Find("Panel/Fill/Corner")->GetComponent<RectTransform>();
    // The panel covers 100..500 by 100..300. A size of -20 between stretched anchors takes 10 from
    // each side, which gives 110..490 by 110..290.
    ExpectCorners(*fillRect, {110, 110}, {490, 290});
    ExpectCorners(*cornerRect, {460, 260}, {490, 290});

    panelRect->SetSizeDelta({600, 300});
    panelRect->SetAnchoredPosition({0, 0});
    // The panel now covers 0..600 by 0..300 and the fill 10..590 by 10..290, so the 30x30 corner
    // starts at 560, 260. The change passes through two levels.
    ExpectCorners(*cornerRect, {560, 260}, {590, 290});
    EXPECT_EQ(fillRect->Rect().size, glm::vec2(580, 280));
}

TEST_F(Layout, ObjectsWithoutARectangleInBetweenPassTheParentRectangleThrough) {
    const LayoutCase panel{"", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {}, {}};
    const LayoutCase corner{"", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 30}, {}, {}};
    SceneObject* canvas =
        BuildCanvas(RectNode("Panel", panel, R"({"name": "Group", "position": [50, 0], "children": [)" +
                                                 RectNode("Corner", corner) + "]}"));
    // The panel's upper right is 500, 300, and the corner hangs from there. Group's own offset of
    // 50 has no effect; if it counted, the right edge would be 550.
    ExpectCorners(*canvas->Find("Panel/Group/Corner")->GetComponent<RectTransform>(), {470, 270}, {500, 300});
}

TEST_F(Layout, ScaleWithScreenSizeMatchesWidthHeightOrBetween) {
    struct ScaleCase {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // The width asks for 1280 / 640 = 2 and the height for 1440 / 360 = 4. Match 0 takes the first
    // and 1 the second. Halfway is the geometric mean, the root of 2 x 4 = 2.828, and not the
    // average 3.
    const ScaleCase cases[] = {
        {{1280, 720}, 0.5f, 2}, {{1280, 1440}, 0, 2}, {{1280, 1440}, 1, 4}, {{1280, 1440}, 0.5f, 2.8284271f}};
    SceneObject* canvas = Build(R"({"name": "Canvas",
        "components": [{"type": "Canvas", "ReferenceResolution": [640, 360], "Match": 0.5}],
        "children": [{"name": "R", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                      "Pivot": [0, 0], "AnchoredPosition": [10, 10], "SizeDelta": [50, 50]}]}]})");
    auto* c = canvas->GetComponent<Canvas>();
    auto* rect = canvas->Find("R")->GetComponent<RectTransform>();
    for (const auto& sc : cases) {
        ui.SetScreenSize(sc.screen);
        // Match is a plain field, so the scale has to be worked out from its current value when
        // asked for.
        c->Match = sc.match;
        EXPECT_NEAR(c->EffectiveScale(), sc.scale, 1e-4f);
        // In canvas units the rectangle runs from 10 to 10 + 50 = 60 on both axes.
        ExpectCorners(*rect, glm::vec2(10) * sc.scale, glm::vec2(60) * sc.scale);
    }
}

TEST_F(Layout, ScaleWithShorterSideKeepsSizesAcrossAspectsAndTurns) {
    SceneObject* canvas = Build(R"({"name": "Canvas",
        "components": [{"type": "Canvas", "ScaleMode": "ScaleWithShorterSide", "ReferenceResolution": [1280, 720]}]})");
    auto* c = canvas->GetComponent<Canvas>();
    struct ScaleCase {
        glm::vec2 screen;
        float scale;
    };
    // Wide phone, 4:3 tablet, the phone held upright, and a half-size window.
    for (const ScaleCase& sc : {ScaleCase{{2400, 1080}, 1.5f}, ScaleCase{{960, 720}, 1}, ScaleCase{{1080, 2340}, 1.5f},
                                ScaleCase{{640, 360}, 0.5f}}) {
        ui.SetScreenSize(sc.screen);
        // The shorter side of the screen is divided by 720, the shorter side of the reference:
        // 1080 / 720 = 1.5 whether the phone is held wide or upright.
        EXPECT_FLOAT_EQ(c->EffectiveScale(), sc.scale) << sc.screen.x << "x" << sc.screen.y;
        // The size is in canvas units: 2400x1080 at scale 1.5 is 1600x720. The longer side grows
        // with the aspect ratio instead of leaving bars.
        EXPECT_EQ(c->Rect().size, sc.screen / sc.scale) << "the canvas covers the whole screen";
    }
}

TEST_F(Layout, RotationAndScaleOfTheObjectTurnTheCornersAndTheHitArea) {
    const LayoutCase bar{"", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}, {}, {}};
    SceneObject* canvas = BuildCanvas(RectNode("Bar", bar));
    SceneObject* barObject = canvas->Find("Bar");
    auto* rect = barObject->GetComponent<RectTransform>();
    // The bar covers 540..740 by 350..370, so 90 to the right of the centre is inside and 90 above
    // it is far outside.
    EXPECT_TRUE(rect->ContainsScreenPoint({640 + 90, 360}));
    EXPECT_FALSE(rect->ContainsScreenPoint({640, 360 + 90}));

    barObject->GetTransform().SetLocalAngle(90);
    EXPECT_FALSE(rect->ContainsScreenPoint({640 + 90, 360}));
    EXPECT_TRUE(rect->ContainsScreenPoint({640, 360 + 90}));
    const auto corners = rect->GetWorldCorners();
    // Turning is counter-clockwise about the pivot: the lower-left offset (-100, -10) becomes (10,
    // -100), which added to 640, 360 gives 650, 260. Corner 0 stays the same corner of the bar,
    // though it is now at the lower right on screen.
    EXPECT_NEAR(corners[0].x, 650, 1e-3f);
    EXPECT_NEAR(corners[0].y, 260, 1e-3f);

    barObject->GetTransform().SetLocalScale({2, 1, 1});
    // The scale acts along the bar's own x axis, which now points up. Half its length grows from
    // 100 to 200, so 190 above the centre is inside.
    EXPECT_TRUE(rect->ContainsScreenPoint({640, 360 + 190}));
}

}  // namespace
}  // namespace ka
